// libFuzzer target for the readers of sysfs, procfs, pid files, peers files and NUBO_LINKS, and for
// the cut of bounded names: no undefined behaviour, and each reader's promise holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/TextCut.h"
#include "platform/linux/Readers.h"

namespace {

using namespace nubo::linux_platform;

// Aborting makes libFuzzer report the input as a crash, and unlike assert it stays in builds that
// define NDEBUG.
void Check(bool holds) {
    if (!holds) std::abort();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool Trimmed(std::string_view text) {
    // The empty case comes first because front() and back() need at least one character.
    return text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()));
}

void Numbers(std::string_view text) {
    // The number, not the input's spelling, is written out and parsed again; a second parse that
    // fails gives an empty optional, which is unequal to n and aborts.
    if (const auto n = ParseUnsigned(text)) Check(ParseUnsigned(std::to_string(*n)) == n);
    if (const auto n = ParseSigned(text)) Check(ParseSigned(std::to_string(*n)) == n);
    if (ParseFlags(text)) Check(TrimBlanks(text).starts_with("0x") || TrimBlanks(text).starts_with("0X"));
    if (const auto speed = ParseSysfsSpeed(text)) Check(*speed >= 1'000'000u);
    Check(ParseCounter(text) == ParseUnsigned(text));
    // The results of these two calls are dropped: they run only to show undefined behaviour.
    ParseCarrier(text);
    ParseOperState(text);
    Check(Trimmed(TrimBlanks(text)));
}

void Files(std::string_view text) {
    if (const auto pid = ParsePidFile(text)) {
        Check(pid->pid > 0);
        Check(Trimmed(pid->interfaceName) && pid->interfaceName.find('\n') == std::string::npos);
    }
    const std::string comm = ParseComm(text);
    // At most one byte may be lost: five bytes, "bash" and a line feed, must give at least four.
    Check(comm.size() + 1 >= text.size());

    // The arguments, joined again by NULs, are the text (a final NUL ends the last one).
    const auto argv = ParseCmdline(text);
    std::string joined;
    // The NUL is built by count and character, since a string made from the literal "\0" would be
    // empty.
    for (std::size_t i = 0; i < argv.size(); ++i) joined += (i == 0 ? "" : std::string(1, '\0')) + argv[i];
    if (!text.empty() && text.back() == '\0') joined += '\0';
    Check(joined == text);

    for (const PppdArgs& args : {ParsePppdArgs(argv), ParsePeerOptions(text)}) {
        if (args.speedBps) Check(IsSerialRate(*args.speedBps));
        Check(args.tty.empty() || args.tty.starts_with("/dev/") || args.tty.starts_with("tty") ||
              args.tty.starts_with("rfcomm"));
    }
    IsPeerFileName(text);
}

void Links(std::string_view text) {
    const auto links = ParseLinkList(text);
    for (std::size_t i = 0; i < links.size(); ++i) {
        Check(!links[i].name.empty() && Trimmed(links[i].name) && links[i].name.find(',') == std::string::npos);
        if (links[i].speedBps) Check(*links[i].speedBps > 0);
        // Comparing with the earlier links only covers each pair once; a repeated name aborts.
        for (std::size_t k = 0; k < i; ++k) Check(links[k].name != links[i].name);
    }
}

void Cut(std::string_view text) {
    // The limits are none, one byte, half and one byte short of the whole; the test for empty text
    // keeps size() - 1 from wrapping round.
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size() > 0 ? text.size() - 1 : 0}) {
        const std::string_view cut = nubo::CutAtCharBoundary(text, bytes);
        Check(text.substr(0, cut.size()) == cut);
        // A UTF-8 character has at most four bytes, so backing off to its start costs at most
        // three: a limit of 5 must leave 2 to 5 bytes.
        if (text.size() > bytes) Check(cut.size() <= bytes && cut.size() + 3 >= bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Numbers(text);
    Files(text);
    Links(text);
    Cut(text);
    return 0;
}
