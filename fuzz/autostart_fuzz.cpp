// libFuzzer target for the autostart entry: arguments (NUL-separated in the input) survive the
// Exec line's quoting, a value survives the entry's escapes, a command line survives the entry
// file, and any entry text is read without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nubo::linux_platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> argv;
    for (std::string_view rest = text;;) {
        const std::size_t end = rest.find('\0');
        argv.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (SplitExecLine(BuildExecLine(argv)) != argv) std::abort();

    const std::string escaped = EscapeDesktopValue(text);
    if (escaped.find('\n') != std::string::npos || UnescapeDesktopValue(escaped) != text) std::abort();

    const std::string entry = BuildAutostartEntry(text, text);
    if (ReadAutostartEntry(entry) != ArgvToCommandLine(CommandLineToArgv(text))) std::abort();

    ReadAutostartEntry(text);
    return 0;
}
