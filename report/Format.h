#pragma once
// How the report writes numbers, sizes, spans and dates, and reads them from its options.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logread/CivilTime.h"
#include "report/Texts.h"

namespace nubo::report {

// The program's grouping: a blank before each group of three digits, "1 234 567".
std::string GroupDigits(std::uint64_t value);
std::string GroupSigned(std::int64_t value);
// A size in decimal units: "999 B", "1.5 kB", "12.3 MB", "123 GB", "1 234 GB" (one decimal below
// 100 of the unit); negative sizes take a minus sign.
std::string FormatSize(std::int64_t bytes, const ReportTexts& texts);
// Hours, minutes and seconds, the hours not cut at a day: "30:00:05"; negative spans take a minus.
std::string FormatSpan(std::int64_t seconds);
std::string FormatDate(const logread::CivilDate& date);                // 2024-03-15
std::string FormatMonth(const logread::CivilDate& date);               // 2024-03
std::string FormatTime(const logread::CivilTime& time, char between);  // 2024-03-15 14:05:09

// YYYY-MM-DD naming a real day.
std::optional<logread::CivilDate> ParseDate(std::string_view text);
// Hours as a decimal ("10", "2.5"), in seconds.
std::optional<std::int64_t> ParseHours(std::string_view text);
// Bytes with an optional unit: B, kB/KB/k, MB/M, GB/G, TB/T (powers of 1000), KiB, MiB, GiB, TiB
// (powers of 1024); a decimal point allowed ("1.5GB").
std::optional<std::uint64_t> ParseSize(std::string_view text);

// Letters, not bytes: how wide a UTF-8 text stands in a terminal's columns.
std::size_t TextWidth(std::string_view text);

}  // namespace nubo::report
