/*
 * Turns counts, sizes, spans and dates into the report's text, and reads dates, hours and sizes
 * back from text. The writers of signed values first take the magnitude in unsigned arithmetic and
 * then put the sign in front. ParseHours and ParseSize both rest on ParseScaled, and each then
 * refuses a result too large for the signed arithmetic done on limits later. A failed parse gives
 * an empty optional and no message, so wording the error is left to the caller.
 */
#include "report/Format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace nubo::report {
namespace {

std::string Pad2(int value) {
    std::string out = std::to_string(value);
    return out.size() < 2 ? "0" + out : out;
}

// A decimal number "12.5" into units of `scale` (a whole number of them, rounded down).
std::optional<std::uint64_t> ParseScaled(std::string_view text, std::uint64_t scale) {
    if (text.empty()) return std::nullopt;
    std::uint64_t whole = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Tested before the multiplication, with 9 held back for the digit to come, so `whole`
        // cannot wrap.
        if (whole > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++i;
    }
    const std::size_t wholeDigits = i;
    std::uint64_t fraction = 0;
    std::uint64_t fractionScale = 1;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Digits after the ninth are still checked and passed over but no longer count, which
            // keeps `fraction` and its scale small.
            if (fractionScale < 1000000000) {
                fraction = fraction * 10 + static_cast<std::uint64_t>(text[i] - '0');
                fractionScale *= 10;
            }
            ++i;
        }
        // At least one digit is needed on either side of the point: ".5" and "5." pass, "." alone
        // does not.
        if (wholeDigits == 0 && fractionScale == 1) return std::nullopt;
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // Dividing the maximum tests the product without forming it; the check for zero keeps the
    // division valid.
    if (whole != 0 && scale > std::numeric_limits<std::uint64_t>::max() / whole) return std::nullopt;
    // "2.5" at scale 3600 has fraction 5 over 10, which gives 1800, added to 2 * 3600 for 9000.
    // The cast drops what is left below one unit.
    const long double part = static_cast<long double>(fraction) * scale / fractionScale;
    return whole * scale + static_cast<std::uint64_t>(part);
}

}  // namespace

std::string GroupDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come are a multiple of three. For 1234567 that
        // is before index 1, with six left, and before index 4, with three left.
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string GroupSigned(std::int64_t value) {
    if (value >= 0) return GroupDigits(static_cast<std::uint64_t>(value));
    // Subtracting from zero in unsigned arithmetic also works for the smallest int64, whose plain
    // negation would overflow.
    return "-" + GroupDigits(static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value));
}

std::string FormatSize(std::int64_t bytes, const ReportTexts& texts) {
    const bool negative = bytes < 0;
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(bytes)
                                             : static_cast<std::uint64_t>(bytes);
    const std::string sign = negative ? "-" : "";
    if (magnitude < 1000) return sign + std::to_string(magnitude) + " " + std::string(texts.unitB);
    std::uint64_t unit = 1000;
    std::string_view name = texts.unitKB;
    // The unit is chosen before rounding, so 999999 bytes stay in the smaller unit and show as 1
    // 000 of it.
    if (magnitude >= 1000000000) {
        unit = 1000000000;
        name = texts.unitGB;
    } else if (magnitude >= 1000000) {
        unit = 1000000;
        name = texts.unitMB;
    }
    // Tenths of the unit, rounded half up; below 100 units one decimal shows.
    const std::uint64_t tenths = (magnitude * 10 + unit / 2) / unit;
    // 12345678 bytes make 123 tenths of a million, shown as 12.3. 99960000 bytes round up to 1000
    // tenths and so take the branch below, showing 100 and not 100.0.
    if (tenths < 1000) {
        return sign + std::to_string(tenths / 10) + std::string(texts.decimalPoint) + std::to_string(tenths % 10) +
               " " + std::string(name);
    }
    return sign + GroupDigits((magnitude + unit / 2) / unit) + " " + std::string(name);
}

std::string FormatSpan(std::int64_t seconds) {
    const bool negative = seconds < 0;
    const std::uint64_t s = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(seconds)
                                     : static_cast<std::uint64_t>(seconds);
    // The hours are not padded, so five seconds give "0:00:05". The remainders are below 60, so
    // the casts to int lose nothing.
    return (negative ? "-" : "") + std::to_string(s / 3600) + ":" + Pad2(static_cast<int>(s / 60 % 60)) + ":" +
           Pad2(static_cast<int>(s % 60));
}

std::string FormatDate(const logread::CivilDate& d) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer.data();
}

std::string FormatMonth(const logread::CivilDate& d) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d", d.year, d.month);
    return buffer.data();
}

std::string FormatTime(const logread::CivilTime& t, char between) {
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d%c%02d:%02d:%02d", t.date.year, t.date.month, t.date.day,
                  between, t.hour, t.minute, t.second);
    return buffer.data();
}

std::optional<logread::CivilDate> ParseDate(std::string_view text) {
    // The length is settled first, so the fixed positions used below all lie inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // -1 stands for a part that is not all digits; the range tests on year, month and day
            // below then refuse it.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const logread::CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    // The month is tested before the day, so DaysInMonth is only asked about months 1 to 12.
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > logread::DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

std::optional<std::int64_t> ParseHours(std::string_view text) {
    const auto seconds = ParseScaled(text, 3600);
    // Stopping at half the signed range leaves room for later arithmetic on the limit, such as the
    // subtraction in CheckLimits.
    if (!seconds || *seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*seconds);
}

std::optional<std::uint64_t> ParseSize(std::string_view text) {
    struct Unit {
        std::string_view name;
        std::uint64_t scale;
    };
    // The first matching ending wins, so "B" must stay last: tried earlier, it would take "5MB" as
    // the number "5M" and refuse it.
    static constexpr Unit kUnits[] = {
        {"KiB", 1ull << 10}, {"MiB", 1ull << 20}, {"GiB", 1ull << 30}, {"TiB", 1ull << 40},      {"kB", 1000},
        {"KB", 1000},        {"MB", 1000000},     {"GB", 1000000000},  {"TB", 1000000000000ull}, {"k", 1000},
        {"K", 1000},         {"M", 1000000},      {"G", 1000000000},   {"T", 1000000000000ull},  {"B", 1},
    };
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    for (const Unit& unit : kUnits) {
        // The text must be longer than the unit, so a number part is never empty before its blanks
        // are cut.
        if (text.size() > unit.name.size() && text.ends_with(unit.name)) {
            std::string_view number = text.substr(0, text.size() - unit.name.size());
            while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
            const auto value = ParseScaled(number, unit.scale);
            // CheckLimits casts the limit to a signed 64-bit value, so anything larger is refused
            // here.
            if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return std::nullopt;
            }
            return value;
        }
    }
    // Without a unit the number counts bytes, and a fraction is dropped: "1.5" gives 1.
    const auto value = ParseScaled(text, 1);
    if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return value;
}

std::size_t TextWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a letter already counted, so a two-byte letter such
        // as é adds one column.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

}  // namespace nubo::report
