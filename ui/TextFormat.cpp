/*
 * Fills string-table formats from a list of typed arguments, without handing the format to printf.
 * One parser recognises the conversions, and both the formatter and the function that lists a
 * format's letters walk the text with it, so they agree on what counts as a conversion. The
 * argument's own kind, not the letter, then decides how it is written.
 */
#include "ui/TextFormat.h"

#include <charconv>

namespace nubo {
namespace {

// A conversion at format[at] (just past the '%'): its letter, its precision (-1 when none)
// and its length; length 0 when the sequence is not a conversion the table uses.
struct Conversion {
    char letter = 0;
    int precision = -1;
    std::size_t length = 0;
};

Conversion Parse(std::string_view format, std::size_t at) {
    Conversion c;
    std::size_t i = at;
    if (i < format.size() && format[i] == '.') {
        ++i;
        int digits = 0;
        int precision = 0;
        // At most two digits are taken, so in "%.123f" the 3 stands where the letter should be and
        // the sequence is refused.
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && digits < 2) {
            precision = precision * 10 + (format[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) return {};
        c.precision = precision;
    }
    if (i >= format.size()) return {};
    const char letter = format[i];
    // A precision is accepted only with 'f': "%.2f" gives length 3, while "%.2d" keeps length 0
    // and so stays as written.
    if (letter == 'f' || ((letter == 's' || letter == 'd') && c.precision < 0)) {
        c.letter = letter;
        c.length = i + 1 - at;
    }
    return c;
}

void AppendWhole(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so this conversion cannot run
    // out of room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void AppendReal(std::string& out, double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision < 0 ? 6 : precision);
    // A number too long for the buffer, such as 1e70 with its 71 digits, adds nothing to the text.
    if (result.ec == std::errc()) out.append(buffer, result.ptr);
}

void Append(std::string& out, const FormatArg& arg, int precision) {
    switch (arg.kind()) {
        case FormatArg::Kind::Text:
            out.append(arg.text());
            break;
        case FormatArg::Kind::Whole:
            AppendWhole(out, arg.whole());
            break;
        case FormatArg::Kind::Real:
            // Only a real uses the precision; without one it gets six decimals, as with printf.
            AppendReal(out, arg.real(), precision);
            break;
    }
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        const Conversion c = Parse(format, i + 1);
        if (c.length == 0) {
            // Only the '%' is written here; the characters after it go through the loop as
            // ordinary text.
            out.push_back('%');
            continue;
        }
        // The index moves on only when an argument is used; a conversion without one is still
        // skipped below.
        if (next < args.size()) Append(out, args[next++], c.precision);
        // Lands on the conversion's last character, and the loop's own increment steps past it:
        // "%.2f" at 0 moves to 3, then 4.
        i += c.length;
    }
    return out;
}

// The skipping here must stay in step with FormatArgs, or the letters would no longer match the
// arguments it takes.
std::string ConversionsOf(std::string_view format) {
    std::string letters;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const Conversion c = Parse(format, i + 1);
        if (c.length == 0) continue;
        letters.push_back(c.letter);
        i += c.length;
    }
    return letters;
}

}  // namespace nubo
