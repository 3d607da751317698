#pragma once
// The XDG autostart entry that stands for the "Tarvelo" value: its Exec line is the value's command
// line, quoted as the Desktop Entry format requires.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nubo::linux_platform {

// One argument of an Exec line: quoted when it holds a reserved character, with the double quote,
// backquote, dollar and backslash escaped inside the quotes, and % doubled.
std::string QuoteExecArgument(std::string_view argument);
std::string BuildExecLine(const std::vector<std::string>& argv);
// The arguments of an Exec line (after the string-level unescaping); nothing when it is malformed.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec);

// The string-level escapes of a .desktop value (\s \n \t \r \\).
std::string EscapeDesktopValue(std::string_view text);
std::string UnescapeDesktopValue(std::string_view text);

// The registry value's text ("/path/to/nubo /hide", or a quoted program path and its arguments)
// as an argument vector, and back.
std::vector<std::string> CommandLineToArgv(std::string_view commandLine);
std::string ArgvToCommandLine(const std::vector<std::string>& argv);

// The whole entry file for a command line, and the command line read back from one.
std::string BuildAutostartEntry(std::string_view commandLine, std::string_view name);
std::optional<std::string> ReadAutostartEntry(std::string_view fileText);

}  // namespace nubo::linux_platform
