#include "ui/NumberFormat.h"

#include <string>

namespace nubo {

std::string FormatGrouped(std::int32_t value) {
    std::string text = std::to_string(value);
    const std::size_t n = text.size();
    int groups = n >= 10 ? 3 : n >= 7 ? 2 : n >= 4 ? 1 : 0;
    // The length is taken before the first insertion and the blanks go in from the right, so the
    // positions still to come stay valid: 1234567 gets one at 4, then one at 1.
    for (int g = 1; g <= groups; ++g) text.insert(n - 3 * static_cast<std::size_t>(g), 1, ' ');
    return text;
}

namespace {

struct Span {
    long long hours, minutes, seconds;
};

Span SplitSpan(std::int64_t total) {
    // Negative spans (a clock set back) show as their magnitude rather than garbage.
    const long long t = total < 0 ? -static_cast<long long>(total) : static_cast<long long>(total);
    // 90061 seconds, a day and 1:01:01, give 1, 1 and 1.
    return Span{(t / 3600) % 24, (t / 60) % 60, t % 60};
}

// Each part is below 60: two digits, no formatting machinery (the clock is written several times a second).
void AppendTwoDigits(std::string& out, long long part) {
    out += static_cast<char>('0' + part / 10);
    out += static_cast<char>('0' + part % 10);
}

}  // namespace

std::string FormatSpanHm(std::int64_t seconds) {
    const Span s = SplitSpan(seconds);
    std::string text;
    AppendTwoDigits(text, s.hours);
    text += ':';
    AppendTwoDigits(text, s.minutes);
    return text;
}

std::string FormatSpanHms(std::int64_t seconds) {
    std::string text = FormatSpanHm(seconds);
    text += ':';
    AppendTwoDigits(text, SplitSpan(seconds).seconds);
    return text;
}

}  // namespace nubo
