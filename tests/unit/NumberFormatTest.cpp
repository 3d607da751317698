/*
 * Pins down the texts shown for numbers and time spans. Grouping is checked over the whole signed
 * 32-bit range, including unsigned counts cast to signed, and each span is formatted both with and
 * without its seconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ui/NumberFormat.h"

namespace nubo {
namespace {

struct GroupedCase {
    std::int32_t value;
    const char* text;
};

// The minus sign counts as a character when groups of three are cut from the right. "-500" has
// four, so the sign is split off as "- 500", while "-1234567" has eight and its first group is
// "-1".
TEST(FormatGrouped, GroupsThreeCharactersFromTheRightWithTheSignCounted) {
    const GroupedCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {56000, "56 000"},
        {999999, "999 999"},
        {1234567, "1 234 567"},
        {123456789, "123 456 789"},
        {1234567890, "1 234 567 890"},
        {std::numeric_limits<std::int32_t>::max(), "2 147 483 647"},
        {-5, "-5"},
        {-99, "-99"},
        {-500, "- 500"},
        {-123456, "- 123 456"},
        {-1234567, "-1 234 567"},
        {std::numeric_limits<std::int32_t>::min(), "-2 147 483 648"},
    };
    for (const GroupedCase& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.text) << "value " << c.value;
}

TEST(FormatGrouped, CountsOfTwoToTheThirtyOneAndMoreReadAsNegative) {
    // Counts are unsigned in the statistics source and are passed on as signed values.
    const std::uint32_t count = 3'000'000'000u;
    // 3000000000 - 4294967296 = -1294967296.
    EXPECT_EQ(FormatGrouped(static_cast<std::int32_t>(count)), "-1 294 967 296");
}

struct SpanCase {
    std::int64_t seconds;
    const char* hms;
    const char* hm;
};

// Whole days are dropped: 49 h and 1 s leave 01:00:01. The short form cuts the seconds off without
// rounding, so 09:59:59 gives 09:59.
TEST(FormatSpan, HoursWithinTheDayWithLeadingZeros) {
    constexpr std::int64_t kHour = 3600;
    const SpanCase cases[] = {
        {0, "00:00:00", "00:00"},
        {5 * 60 + 12, "00:05:12", "00:05"},
        {9 * kHour + 59 * 60 + 59, "09:59:59", "09:59"},
        {23 * kHour + 59 * 60 + 59, "23:59:59", "23:59"},
        {24 * kHour, "00:00:00", "00:00"},
        {25 * kHour + 3 * 60 + 4, "01:03:04", "01:03"},
        {49 * kHour + 1, "01:00:01", "01:00"},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(FormatSpanHms(c.seconds), c.hms) << c.seconds << " s";
        EXPECT_EQ(FormatSpanHm(c.seconds), c.hm) << c.seconds << " s";
    }
}

}  // namespace
}  // namespace nubo
