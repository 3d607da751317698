#pragma once
// How the Windows tool names of the menu become Linux programs. Built-in rows can be replaced
// by the user's tools file ($XDG_CONFIG_HOME/nubo/tools.conf), one row a line:
//     rasphone -d = pon
//     netstat1.bat -a = x-terminal-emulator -e watch -x ss -a
// The left side is the tool and its fixed arguments; the right side is the program and its
// arguments; what the request has beyond the left side (the entry name) is appended. Words are
// split at blanks, double quotes group, # starts a comment. An empty right side switches the
// tool off.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nubo::linux_platform {

struct ToolRow {
    std::vector<std::string> match;
    std::vector<std::string> program;
};

class ToolTable {
public:
    static ToolTable BuiltIn();
    // Adds the rows of a tools file; a row for the same left side replaces the earlier one.
    // Lines that cannot be read are reported in `errors` (line numbers) and skipped.
    void AddRows(std::string_view fileText, std::vector<int>* errors = nullptr);
    // The argument vector to run, or nothing when the tool is unknown or switched off.
    std::optional<std::vector<std::string>> Translate(const std::vector<std::string>& request) const;
    const std::vector<ToolRow>& Rows() const { return rows_; }

private:
    void Put(ToolRow row);
    std::vector<ToolRow> rows_;
    // The left sides with letter case folded, so that a long tools file is read in linear time.
    std::unordered_map<std::string, std::size_t> index_;
};

// Words of one line: blanks separate, double quotes group (\" and \\ inside), # outside quotes
// starts a comment; nothing for an unclosed quote.
std::optional<std::vector<std::string>> SplitToolWords(std::string_view line);

}  // namespace nubo::linux_platform
