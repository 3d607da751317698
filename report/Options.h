#pragma once
// The command line of nubo-report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/Periods.h"

namespace nubo::report {

enum class View { Periods, Sessions };
enum class OutputFormat { Table, Csv, Json };

struct Options {
    View view = View::Periods;
    PeriodKind kind = PeriodKind::Month;
    bool byEntry = false;
    int billingDay = 1;
    DateRange range;
    std::optional<std::int64_t> limitSeconds;
    std::optional<std::uint64_t> limitBytes;
    bool exactBytes = false;
    OutputFormat format = OutputFormat::Table;
    std::string chartPath;
    bool show = false;
    bool help = false;
    std::vector<std::string> logFiles;
};

// Nothing when the line is wrong; `error` then names the option and what is wrong with it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace nubo::report
