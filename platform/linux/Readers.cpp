/*
 * Turns raw text into numbers, states, lists and option records, without opening files or keeping
 * state between calls. The numeric readers go through one template that refuses partial matches,
 * so a malformed value comes out as nothing. The list and option readers copy what they keep into
 * strings, so their results outlive the input. The two readers of pppd options share the tests for
 * tty words and serial rates.
 */
#include "platform/linux/Readers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <unordered_set>

namespace nubo::linux_platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// from_chars takes no leading plus and, for unsigned types, no minus. An out-of-range number sets
// ec, and the test of ptr refuses trailing text, so "12ab" gives nothing instead of 12.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool IsTtyArgument(std::string_view word) {
    return word.starts_with("/dev/") || word.starts_with("tty") || word.starts_with("rfcomm");
}

std::optional<std::uint32_t> SerialRate(std::string_view word) {
    const auto value = ParseUnsigned(word);
    if (!value || !IsSerialRate(*value)) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    return ParseNumber<std::uint64_t>(text, 10);
}

std::optional<std::int64_t> ParseSigned(std::string_view text) {
    return ParseNumber<std::int64_t>(text, 10);
}

std::optional<std::uint32_t> ParseFlags(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
    // from_chars does not accept the prefix even with base 16, so it is cut first: "0x1091" is
    // read as "1091", which gives 4241.
    return ParseNumber<std::uint32_t>(text.substr(2), 16);
}

std::optional<bool> ParseCarrier(std::string_view text) {
    text = TrimBlanks(text);
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

OperState ParseOperState(std::string_view text) {
    text = TrimBlanks(text);
    if (text == "up") return OperState::Up;
    if (text == "down") return OperState::Down;
    if (text == "dormant") return OperState::Dormant;
    if (text == "lowerlayerdown") return OperState::LowerLayerDown;
    if (text == "notpresent") return OperState::NotPresent;
    if (text == "testing") return OperState::Testing;
    return OperState::Unknown;
}

std::optional<std::uint64_t> ParseCounter(std::string_view text) {
    return ParseUnsigned(text);
}

std::optional<std::uint32_t> ParseSysfsSpeed(std::string_view text) {
    const auto mbit = ParseSigned(text);
    if (!mbit || *mbit <= 0) return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
    // Compared before multiplying, so that the result fits 32 bits: the limit is 4294, so 4294
    // gives 4294000000, while 10000 gives the cap 4294967295.
    if (*mbit > kMax / 1'000'000) return static_cast<std::uint32_t>(kMax);
    return static_cast<std::uint32_t>(*mbit * 1'000'000);
}

std::optional<PidFile> ParsePidFile(std::string_view text) {
    const std::size_t end = text.find('\n');
    const auto pid = ParseSigned(text.substr(0, end));
    if (!pid || *pid <= 0 || *pid > std::numeric_limits<int>::max()) return std::nullopt;
    PidFile out;
    out.pid = static_cast<int>(*pid);
    // Without a newline only the pid is known and the name stays empty; "812\nppp0\n" gives pid
    // 812 and ppp0.
    if (end != std::string_view::npos) {
        std::string_view rest = text.substr(end + 1);
        out.interfaceName = std::string(TrimBlanks(rest.substr(0, rest.find('\n'))));
    }
    return out;
}

std::string ParseComm(std::string_view text) {
    // Only one newline goes; blanks stay, since a process name may contain them.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> ParseCmdline(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        out.emplace_back(text.substr(0, end));
        // A final NUL leaves the text empty and ends the loop, so it adds no extra argument, while
        // an empty argument between two NULs is kept.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<NamedLink> ParseLinkList(std::string_view text) {
    std::vector<NamedLink> out;
    std::unordered_set<std::string> seen;  // a set, so that a long list is read in linear time
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = TrimBlanks(text.substr(0, comma));
        if (!entry.empty()) {
            NamedLink link;
            const std::size_t eq = entry.find('=');
            link.name = std::string(TrimBlanks(entry.substr(0, eq)));
            if (eq != std::string_view::npos) {
                const auto speed = ParseUnsigned(entry.substr(eq + 1));
                if (speed && *speed > 0 && *speed <= std::numeric_limits<std::uint32_t>::max()) {
                    link.speedBps = static_cast<std::uint32_t>(*speed);
                }
            }
            // insert tells whether the name is new: "ppp0=9600, eth0, ppp0=115200" gives ppp0 at
            // 9600, then eth0. The set holds its own copy of the name, so the link may be moved
            // afterwards.
            if (!link.name.empty() && seen.insert(link.name).second) out.push_back(std::move(link));
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

bool IsPeerFileName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '~') return false;
    for (std::string_view suffix :
         {".bak", ".orig", ".swp", ".dpkg-old", ".dpkg-new", ".dpkg-dist", ".ucf-old", ".ucf-dist", ".ucf-new"}) {
        if (name.ends_with(suffix)) return false;
    }
    return true;
}

bool IsSerialRate(std::uint64_t value) {
    static constexpr std::array<std::uint64_t, 23> kRates{
        300,    600,    1200,   1800,   2400,    4800,    9600,    19200,   38400,   57600,   115200, 230400,
        460800, 500000, 576000, 921600, 1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 4000000};
    return std::find(kRates.begin(), kRates.end(), value) != kRates.end();
}

PppdArgs ParsePppdArgs(const std::vector<std::string>& argv) {
    PppdArgs out;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& word = argv[i];
        // The value is skipped along with its keyword, so a peer called "ttyUSB0" is not taken for
        // the device. A keyword at the very end has no value and falls through to the other tests.
        if ((word == "call" || word == "file") && i + 1 < argv.size()) {
            if (word == "call") out.callName = argv[i + 1];
            ++i;
        } else if (word == "linkname" && i + 1 < argv.size()) {
            out.linkName = argv[++i];
        } else if (IsTtyArgument(word) && out.tty.empty()) {
            out.tty = word;
        } else if (const auto rate = SerialRate(word); rate && (i == 1 || IsTtyArgument(argv[i - 1]))) {
            // A number counts as the speed only as the first argument or right after a tty word:
            // in "lcp-echo-interval 300" the 300 is a standard rate but not the line's speed. The
            // first tty is kept, but a later rate replaces an earlier one.
            out.speedBps = rate;
        }
    }
    return out;
}

PppdArgs ParsePeerOptions(std::string_view text) {
    PppdArgs out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Everything from the first # is dropped, so a commented-out device or speed is not read.
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> words;
        while (!(line = TrimBlanks(line)).empty()) {
            std::size_t stop = 0;
            while (stop < line.size() && !IsBlank(line[stop])) ++stop;
            words.push_back(line.substr(0, stop));
            line.remove_prefix(stop);
        }
        // Words are judged within their own line, so "/dev/ttyS0" and "115200" on separate lines
        // give both tty and speed. callName and linkName stay empty here.
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (IsTtyArgument(words[i]) && out.tty.empty()) {
                out.tty = std::string(words[i]);
            } else if (const auto rate = SerialRate(words[i]); rate && (i == 0 || IsTtyArgument(words[i - 1]))) {
                out.speedBps = rate;
            }
        }
    }
    return out;
}

}  // namespace nubo::linux_platform
