/*
 * Maps a requested command line to the argument list of a local program, by rows of the form
 * "words = program words". AddRows splits text with SplitToolWords and hands each valid row to
 * Put, which replaces the program of a row with the same left side. Rows added after BuiltIn can
 * therefore override its entries. Translate then picks the longest row that begins the request.
 */
#include "platform/linux/ToolTable.h"

#include <cctype>

#include "platform/linux/RegFile.h"

namespace nubo::linux_platform {

std::optional<std::vector<std::string>> SplitToolWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Starts a comment only where a word would begin, so the # in "a#b" is kept.
        if (c == '#') break;
        std::string word;
        bool quoted = false;
        while (i < line.size()) {
            const char d = line[i];
            if (!quoted && (d == ' ' || d == '\t' || d == '\r')) break;
            ++i;
            // Quotes may open and close inside a word: a" "b is the single word "a b", and ""
            // alone gives an empty word.
            if (d == '"') {
                quoted = !quoted;
            } else if (quoted && d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                // Outside quotes, or before other characters, a backslash is kept as it is.
                word += line[i++];
            } else {
                word += d;
            }
        }
        if (quoted) return std::nullopt;
        words.push_back(std::move(word));
    }
    return words;
}

ToolTable ToolTable::BuiltIn() {
    ToolTable table;
    table.AddRows(
        "rasphone -d = pon\n"
        "rundll rnaui.dll,RnaDial = pon\n"
        "dialer = pon\n"
        "iexplore = xdg-open about:blank\n"
        "msimn = xdg-email\n"
        "hypertrm = x-terminal-emulator -e minicom\n"
        "telnet = x-terminal-emulator -e telnet\n"
        "netstat1.bat -a = x-terminal-emulator -e watch -x ss -a\n"
        "netstat1.bat -s = x-terminal-emulator -e watch -x nstat -a\n"
        "netstat1.bat -r = x-terminal-emulator -e watch -x ip route\n"
        "control modem.cpl = nm-connection-editor\n");
    return table;
}

void ToolTable::Put(ToolRow row) {
    // Each word with its length before it, so that no two different left sides meet.
    std::string key;
    // The words "ab", "c" give 2:ab1:c, whereas "a", "bc" give 1:a2:bc.
    for (const std::string& word : row.match) {
        key += std::to_string(word.size());
        key += ':';
        for (const char c : word) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto [it, added] = index_.try_emplace(std::move(key), rows_.size());
    if (added) {
        rows_.push_back(std::move(row));
    } else {
        rows_[it->second].program = std::move(row.program);
    }
}

void ToolTable::AddRows(std::string_view fileText, std::vector<int>* errors) {
    int number = 0;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        const std::string_view line = fileText.substr(0, end);
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        ++number;
        const auto words = SplitToolWords(line);
        if (words && words->empty()) continue;
        ToolRow row;
        bool right = false;
        bool ok = words.has_value();
        if (ok) {
            for (const std::string& word : *words) {
                // The equals sign must stand as a word of its own, so "dialer=pon" is a bad line.
                // Further ones belong to the program.
                if (word == "=" && !right) {
                    right = true;
                } else {
                    (right ? row.program : row.match).push_back(word);
                }
            }
        }
        if (!ok || !right || row.match.empty()) {
            // Line numbers start at 1, and reading goes on with the next line.
            if (errors != nullptr) errors->push_back(number);
            continue;
        }
        Put(std::move(row));
    }
}

std::optional<std::vector<std::string>> ToolTable::Translate(const std::vector<std::string>& request) const {
    const ToolRow* best = nullptr;
    for (const ToolRow& row : rows_) {
        if (row.match.size() > request.size()) continue;
        bool match = true;
        for (std::size_t i = 0; match && i < row.match.size(); ++i) match = SameName(row.match[i], request[i]);
        // Two rows of equal length cannot both match, since Put merges left sides that differ only
        // in case.
        if (match && (best == nullptr || row.match.size() > best->match.size())) best = &row;
    }
    // A row with nothing after its equals sign switches a command off, even if a shorter row would
    // match.
    if (best == nullptr || best->program.empty()) return std::nullopt;
    std::vector<std::string> argv = best->program;
    // Words beyond the matched ones are passed on: "telnet host" becomes "x-terminal-emulator -e
    // telnet host".
    argv.insert(argv.end(), request.begin() + static_cast<std::ptrdiff_t>(best->match.size()), request.end());
    return argv;
}

}  // namespace nubo::linux_platform
