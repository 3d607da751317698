/*
 * Turns REGEDIT4 text into a store of keys and values, and a store back into text. ParseRegFile
 * joins continued lines, passes quoted names to ReadQuoted and data to ReadValueData, and files
 * the results through AddKey and Put; FormatRegFile walks the same vectors in order and writes the
 * same syntax. Each vector is paired with a map from folded name to position, so a change to one
 * must be matched in the other. Lookups return pointers into those vectors, which a later
 * insertion or removal can leave dangling.
 */
#include "platform/linux/RegFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"

namespace nubo::linux_platform {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, and bytes from 0x80 up are
    // negative where char is signed, hence the cast. Folding works on single bytes, not on
    // multi-byte characters.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A name as the indexes hold it: letter case folded, as SameName compares.
std::string Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = Lower(c);
    return out;
}

// A quoted string with \\ and \" escapes (and \n, \r, \t, \xNN, which this writer uses for
// control bytes); returns the rest of the line after the closing quote.
std::optional<std::string_view> ReadQuoted(std::string_view text, std::string& out) {
    if (text.empty() || text.front() != '"') return std::nullopt;
    // An escape is consumed whole before the loop tests for the closing quote, so "a\"b"= gives
    // a"b in `out` and returns the = that follows.
    std::size_t i = 1;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        if (c == '\\') {
            if (i >= text.size()) return std::nullopt;
            const char e = text[i++];
            switch (e) {
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'x': {
                    // Exactly two digits are taken: in \x1bc the byte is 0x1b and the c is an
                    // ordinary character.
                    if (i + 2 > text.size()) return std::nullopt;
                    unsigned value = 0;
                    const auto [p, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
                    // from_chars stops at the first character that is no digit and still reports
                    // success, so \x1g would pass as 1 without the check on `p`.
                    if (ec != std::errc() || p != text.data() + i + 2) return std::nullopt;
                    c = static_cast<char>(value);
                    i += 2;
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        out += c;
    }
    // The loop also ends when the text runs out, which means the closing quote is missing. `out`
    // may already hold part of the string, so callers drop it on failure.
    if (i >= text.size()) return std::nullopt;
    return text.substr(i + 1);
}

// Counterpart of ReadQuoted, using the escapes it decodes. Line breaks must be escaped because the
// parser splits lines before it looks at quotes. Bytes from 0x80 up pass unchanged, so UTF-8 text
// stays readable.
void WriteQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            // Room for the backslash, the x, two digits and the terminating zero.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Reads two-digit bytes separated by commas, with blanks allowed around each, as the indent of a
// continuation line leaves them. Empty text gives no bytes and a trailing comma is accepted; "0a,
// ff" gives two bytes, while "0a ff" fails for want of the comma.
std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text) {
    std::vector<std::uint8_t> out;
    while (!text.empty()) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (text.empty()) break;
        unsigned value = 0;
        // The end is clamped so that a single leftover digit is not read past the text; the size
        // test below then rejects it.
        const char* end = text.data() + std::min<std::size_t>(2, text.size());
        const auto [p, ec] = std::from_chars(text.data(), end, value, 16);
        if (ec != std::errc() || p != end || text.size() < 2) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(value));
        text.remove_prefix(2);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (text.empty()) break;
        if (text.front() != ',') return std::nullopt;
        text.remove_prefix(1);
    }
    return out;
}

// Only blanks may follow a value.
bool TrimRest(std::string_view rest) {
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The prefix of the text decides the type. The name stays empty for the caller to fill in.
std::optional<RegValue> ReadValueData(std::string_view text) {
    RegValue value;
    if (text.starts_with("\"")) {
        std::string s;
        const auto rest = ReadQuoted(text, s);
        if (!rest || !TrimRest(*rest)) return std::nullopt;
        value.type = REG_SZ;
        value.data.assign(s.begin(), s.end());
        // The terminating zero belongs to the stored data, so "ab" becomes three bytes;
        // FormatRegFile drops it again when it writes the quoted form.
        value.data.push_back(0);
        return value;
    }
    if (text.starts_with("dword:")) {
        text.remove_prefix(6);
        std::uint32_t n = 0;
        const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n, 16);
        // Exactly eight digits must fill the rest of the line: dword:0000000a is accepted, dword:a
        // is not.
        if (ec != std::errc() || p != text.data() + text.size() || text.size() != 8) return std::nullopt;
        value.type = REG_DWORD;
        // Least significant byte first, whatever the host's byte order: 0000012c is stored as 2c
        // 01 00 00.
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        return value;
    }
    if (text.starts_with("hex:")) {
        value.type = REG_BINARY;
        text.remove_prefix(4);
    } else if (text.starts_with("hex(")) {
        const std::size_t close = text.find("):");
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view number = text.substr(4, close - 4);
        // The type number is hexadecimal too, so hex(b): means type 11.
        const auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value.type, 16);
        if (number.empty() || ec != std::errc() || p != number.data() + number.size()) return std::nullopt;
        text.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = ReadHexBytes(text);
    if (!bytes) return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

void WriteHex(std::string& out, const std::vector<std::uint8_t>& data) {
    // Counted from the last line break, so the value's name and its hex prefix, already written,
    // use up part of the first line's width.
    std::size_t column = out.size() - out.rfind('\n');
    for (std::size_t i = 0; i < data.size(); ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", data[i]);
        out += buf;
        column += 2;
        if (i + 1 < data.size()) {
            out += ',';
            ++column;
            // The line is broken after a comma and only when another byte follows. The joined text
            // therefore reads as one list, and the last line of a value carries no backslash.
            if (column > 76) {
                out += "\\\n  ";
                column = 2;
            }
        }
    }
}

// True when the data's one zero byte is its last: 61 62 00 passes, 61 00 62 00 and 61 62 do not.
// ReadValueData appends exactly one zero to quoted text, so other data would not come back the
// same from the quoted form.
bool IsPlainText(const std::vector<std::uint8_t>& data) {
    if (data.empty() || data.back() != 0) return false;
    return std::find(data.begin(), data.end() - 1, 0) == data.end() - 1;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    // The lengths are compared first because this form of std::equal would read past the end of a
    // shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The pointer leads into `keys_` and holds until AddKey grows that vector.
RegStoreKey* RegStore::FindKey(std::string_view path) {
    const auto it = index_.find(Folded(path));
    return it == index_.end() ? nullptr : &keys_[it->second];
}

const RegStoreKey* RegStore::FindKey(std::string_view path) const {
    const auto it = index_.find(Folded(path));
    return it == index_.end() ? nullptr : &keys_[it->second];
}

RegStoreKey& RegStore::AddKey(std::string_view path) {
    // The size before the insertion is the place the new key will take, so index and vector agree
    // once emplace_back has run. For a known path try_emplace changes nothing, and the key keeps
    // its first spelling.
    const auto [it, added] = index_.try_emplace(Folded(path), keys_.size());
    if (!added) return keys_[it->second];
    RegStoreKey& key = keys_.emplace_back();
    key.path = std::string(path);
    return key;
}

RegValue* RegStore::FindValue(RegStoreKey& key, std::string_view name) {
    const auto it = key.index_.find(Folded(name));
    return it == key.index_.end() ? nullptr : &key.values[it->second];
}

const RegValue* RegStore::FindValue(const RegStoreKey& key, std::string_view name) {
    const auto it = key.index_.find(Folded(name));
    return it == key.index_.end() ? nullptr : &key.values[it->second];
}

// The name is matched with its case folded: putting "FOO" over "foo" replaces type and data, but
// the stored name remains "foo".
void RegStore::Put(RegStoreKey& key, RegValue value) {
    const auto [it, added] = key.index_.try_emplace(Folded(value.name), key.values.size());
    if (added) {
        key.values.push_back(std::move(value));
        return;
    }
    RegValue& existing = key.values[it->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
}

bool RegStore::Remove(RegStoreKey& key, std::string_view name) {
    const auto it = key.index_.find(Folded(name));
    if (it == key.index_.end()) return false;
    const std::size_t place = it->second;
    key.index_.erase(it);
    key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(place));
    // The erase moved later values down by one, so their recorded places must follow. With places
    // 0, 1 and 2, removing 1 leaves 0 alone and turns 2 into 1.
    for (auto& [folded, at] : key.index_) {
        if (at > place) --at;
    }
    return true;
}

// Stops at the first bad line and drops the keys read so far. `error` is written on failure and
// left untouched on success.
std::optional<RegStore> ParseRegFile(std::string_view text, std::string& error) {
    // A UTF-8 byte order mark would otherwise make the comparison with the header fail.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    RegStore store;
    // Points into the store's key vector, which AddKey may reallocate; it stays valid because
    // every AddKey call here assigns it anew.
    RegStoreKey* current = nullptr;
    int number = 0;
    bool sawHeader = false;
    while (!text.empty()) {
        // A line, with its continuations (a trailing backslash) joined.
        // Parts are appended in place and only the new text is searched for "=hex", so a long
        // hex value costs time in proportion to its length. A backslash ends each part, so the
        // mark never spans two parts.
        std::string line;
        bool hex = false;
        for (;;) {
            const std::size_t end = text.find('\n');
            std::string_view part = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
            const std::size_t from = line.size();
            line += part;
            hex = hex || line.find("=hex", from) != std::string::npos;
            // Once set, `hex` holds for the later parts, which do not contain the mark themselves.
            // On the last line of the text the backslash is kept, and ReadHexBytes then rejects
            // it.
            if (!part.empty() && part.back() == '\\' && !text.empty() && hex) {
                line.pop_back();
                continue;
            }
            break;
        }
        std::string_view view = line;
        while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
        while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
        const auto fail = [&](const char* what) {
            // `number` counts physical lines, so an error in a continued value names the last line
            // of that value.
            error = "line " + std::to_string(number) + ": " + what;
            return std::optional<RegStore>();
        };
        if (!sawHeader) {
            if (view.empty()) continue;
            if (view != kHeader) return fail("not a REGEDIT4 file");
            sawHeader = true;
            continue;
        }
        if (view.empty() || view.front() == ';') continue;
        if (view.front() == '[') {
            // A lone "[" fails here as well, which keeps size() - 2 below from wrapping around.
            if (view.back() != ']') return fail("unclosed key name");
            std::string_view path = view.substr(1, view.size() - 2);
            if (!path.starts_with(kRoot)) return fail("key outside HKEY_CURRENT_USER");
            path.remove_prefix(kRoot.size());
            // The prefix test alone would also let HKEY_CURRENT_USERS through, so a backslash or
            // the end must follow. The bare root gives the empty path, which is a key like the
            // others.
            if (!path.empty() && path.front() != '\\') return fail("bad key name");
            if (!path.empty()) path.remove_prefix(1);
            current = &store.AddKey(path);
            continue;
        }
        if (current == nullptr) return fail("value outside a key");
        std::string name;
        std::string_view rest;
        if (view.starts_with("@=")) {
            rest = view.substr(2);
        } else {
            const auto after = ReadQuoted(view, name);
            if (!after || !after->starts_with("=")) return fail("bad value name");
            rest = after->substr(1);
        }
        auto value = ReadValueData(rest);
        if (!value) return fail("bad value data");
        value->name = std::move(name);
        RegStore::Put(*current, std::move(*value));
    }
    // Reached when the text is empty or holds nothing but blank lines.
    if (!sawHeader) {
        error = "empty file";
        return std::nullopt;
    }
    return store;
}

// Keys and values go out in vector order, since order counts when two stores are compared with ==.
std::string FormatRegFile(const RegStore& store) {
    std::string out(kHeader);
    out += "\n";
    for (const RegStoreKey& key : store.Keys()) {
        out += "\n[";
        out += kRoot;
        if (!key.path.empty()) out += "\\" + key.path;
        out += "]\n";
        for (const RegValue& value : key.values) {
            if (value.name.empty()) {
                out += "@";
            } else {
                WriteQuoted(out, value.name);
            }
            out += '=';
            // The short forms are chosen only when ReadValueData rebuilds the same bytes from
            // them. A REG_DWORD of three bytes, for instance, goes out as hex(4): instead.
            if (value.type == REG_SZ && IsPlainText(value.data)) {
                WriteQuoted(out,
                            std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
            } else if (value.type == REG_DWORD && value.data.size() == 4) {
                const std::uint32_t n = UnpackLe32(value.data.data());
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", n);
                out += buf;
            } else {
                if (value.type == REG_BINARY) {
                    out += "hex:";
                } else {
                    char buf[20];
                    std::snprintf(buf, sizeof buf, "hex(%x):", value.type);
                    out += buf;
                }
                WriteHex(out, value.data);
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace nubo::linux_platform
