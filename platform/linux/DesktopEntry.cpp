/*
 * Turns a command line into the text of an autostart desktop entry and back. Writing splits the
 * line into arguments, quotes them for Exec and then escapes the result as a desktop value;
 * reading undoes these layers in the reverse order. The two layers both use backslashes, so
 * swapping their order would corrupt arguments that contain one.
 */
#include "platform/linux/DesktopEntry.h"

#include <algorithm>
#include <cctype>

#include "platform/linux/Readers.h"

namespace nubo::linux_platform {
namespace {

// An argument holding one of these has to be quoted as a whole. The percent sign is absent because
// doubling it works with or without quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

bool NeedsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
}

bool EndsWithHideSwitch(std::string_view text) {
    constexpr std::string_view kSwitch = " /hide";
    // Something must precede the switch: a text that is only " /hide" has no program path and does
    // not count.
    if (text.size() <= kSwitch.size()) return false;
    const std::string_view tail = text.substr(text.size() - kSwitch.size());
    return std::equal(tail.begin(), tail.end(), kSwitch.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// An empty argument becomes a pair of quotes, since it would otherwise vanish from the line. For
// example, a$b becomes "a\$b" with its quotes, and 50% becomes 50%% without any.
std::string QuoteExecArgument(std::string_view argument) {
    std::string out;
    const bool quoted = NeedsQuotes(argument);
    if (quoted) out += '"';
    for (const char c : argument) {
        // A single percent sign would begin a field code, which the launcher replaces.
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
    }
    if (quoted) out += '"';
    return out;
}

std::string BuildExecLine(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& argument : argv) {
        if (!out.empty()) out += ' ';
        out += QuoteExecArgument(argument);
    }
    return out;
}

// Takes back what QuoteExecArgument does. A blank line gives an empty list; an unclosed quote, a
// quote inside a bare word or text right after a closing quote gives nullopt. A percent sign that
// is not doubled stays as it is, so field codes come through as plain text.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ' || exec[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (exec[i] == '"') {
            ++i;
            bool closed = false;
            while (i < exec.size()) {
                const char c = exec[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only inside quotes, where the next character is taken
                // literally, even a quote. In a bare word it is an ordinary character.
                if (c == '\\') {
                    if (i >= exec.size()) return std::nullopt;
                    word += exec[i++];
                } else if (c == '%' && i < exec.size() && exec[i] == '%') {
                    word += '%';
                    ++i;
                } else {
                    word += c;
                }
            }
            if (!closed) return std::nullopt;
            // A closing quote must end the argument, so "a"b is refused and not joined into one
            // word.
            if (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') return std::nullopt;
        } else {
            while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') {
                const char c = exec[i++];
                if (c == '%' && i < exec.size() && exec[i] == '%') {
                    word += '%';
                    ++i;
                } else if (c == '"') {
                    return std::nullopt;
                } else {
                    word += c;
                }
            }
        }
        out.push_back(std::move(word));
    }
    return out;
}

std::string EscapeDesktopValue(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
                break;
        }
    }
    // Readers drop blanks after the equals sign, so a leading one survives only as \s. The first
    // alone needs this, as it shields those behind it.
    if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
    return out;
}

std::string UnescapeDesktopValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            // An unknown escape keeps its backslash, so text that was never escaped loses nothing.
            default:
                out += '\\';
                out += text[i];
                break;
        }
    }
    return out;
}

// Splits by the program path: a quoted path ends at its closing quote and the rest splits at
// blanks; an unquoted one is taken whole, blanks included, except for a final hide switch. So
// /opt/My App/nubo /hide gives "/opt/My App/nubo" and "/hide".
std::vector<std::string> CommandLineToArgv(std::string_view commandLine) {
    commandLine = TrimBlanks(commandLine);
    std::vector<std::string> argv;
    std::string_view rest;
    if (commandLine.starts_with("\"")) {
        const std::size_t close = commandLine.find('"', 1);
        // Without a closing quote everything after the opening one is the path.
        if (close == std::string_view::npos) return {std::string(commandLine.substr(1))};
        argv.emplace_back(commandLine.substr(1, close - 1));
        rest = commandLine.substr(close + 1);
    } else if (EndsWithHideSwitch(commandLine)) {
        // The program path may hold blanks; the switch is the one argument the program knows.
        argv.emplace_back(commandLine.substr(0, commandLine.size() - 6));
        // Five characters are the switch without its blank; the path above gave up six, blank
        // included. The switch keeps the case it was written in.
        argv.emplace_back(commandLine.substr(commandLine.size() - 5));
        return argv;
    } else {
        return {std::string(commandLine)};
    }
    while (!(rest = TrimBlanks(rest)).empty()) {
        const std::size_t stop = rest.find_first_of(" \t");
        argv.emplace_back(rest.substr(0, stop));
        rest.remove_prefix(stop == std::string_view::npos ? rest.size() : stop);
    }
    return argv;
}

// No quotes are added, so a path with blanks splits back correctly only when it stands alone or is
// followed by the hide switch.
std::string ArgvToCommandLine(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& argument : argv) {
        if (!out.empty()) out += ' ';
        out += argument;
    }
    return out;
}

// With the path /opt/a$b, quoting gives "/opt/a\$b" and escaping then doubles the backslash:
// Exec="/opt/a\\$b".
std::string BuildAutostartEntry(std::string_view commandLine, std::string_view name) {
    std::string out = "[Desktop Entry]\nType=Application\nName=";
    out += EscapeDesktopValue(name);
    out += "\nExec=";
    out += EscapeDesktopValue(BuildExecLine(CommandLineToArgv(commandLine)));
    out += "\nX-GNOME-Autostart-enabled=true\n";
    return out;
}

// The first Exec key of the main group decides: if it cannot be split or is empty, the result is
// nullopt and no later line is tried.
std::optional<std::string> ReadAutostartEntry(std::string_view fileText) {
    bool inMain = false;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with("[")) {
            // Other groups, such as desktop actions, can have Exec keys of their own, which must
            // not be taken for the program's.
            inMain = line == "[Desktop Entry]";
            continue;
        }
        if (!inMain || !line.starts_with("Exec")) continue;
        std::string_view rest = TrimBlanks(line.substr(4));
        // Blanks may stand before the equals sign, while a longer key that merely begins with Exec
        // is passed over.
        if (!rest.starts_with("=")) continue;
        rest = TrimBlanks(rest.substr(1));
        const auto argv = SplitExecLine(UnescapeDesktopValue(rest));
        if (!argv || argv->empty()) return std::nullopt;
        return ArgvToCommandLine(*argv);
    }
    return std::nullopt;
}

}  // namespace nubo::linux_platform
