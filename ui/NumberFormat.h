#pragma once
#include <cstdint>
#include <string>

namespace nubo {

// "%d" with a blank before each group of three characters counted from the right (at most three
// blanks; a minus sign counts as a character), so 1234567 reads "1 234 567" and -500 "- 500".
std::string FormatGrouped(std::int32_t value);

// A span of seconds as "%H:%M:%S" or "%H:%M", hours within the day (whole days are dropped).
std::string FormatSpanHms(std::int64_t seconds);
std::string FormatSpanHm(std::int64_t seconds);

}  // namespace nubo
