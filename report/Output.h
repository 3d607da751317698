#pragma once
// The report's three forms: an aligned table, comma-separated values and JSON.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "logread/LogReader.h"
#include "report/Options.h"
#include "report/Periods.h"
#include "report/Texts.h"

namespace nubo::report {

struct LimitState {
    bool any = false;  // a limit was given
    bool over = false;
    std::int64_t timeLeft = 0;
    std::int64_t dataLeft = 0;
};
// A period passes a limit when it used more than the limit allows.
LimitState CheckLimits(const Totals& totals, const Options& options);

// "2024-03-15" for a day, "2024-03" for a calendar month, else the first day of the period.
std::string PeriodName(const PeriodRow& row, const Options& options);

void WritePeriods(std::ostream& out, const std::vector<PeriodRow>& rows, const Options& options,
                  const ReportTexts& texts);

// Sessions are written as they are read, so that a long log needs no memory.
class SessionWriter {
public:
    virtual ~SessionWriter() = default;
    virtual void Row(const logread::Connection& c, std::string_view file) = 0;
    virtual void End() = 0;
};
std::unique_ptr<SessionWriter> MakeSessionWriter(std::ostream& out, const Options& options, const ReportTexts& texts);

// Text as a JSON string literal: escapes, and U+FFFD for bytes that are not UTF-8.
std::string JsonString(std::string_view text);
// A CSV field, quoted when it holds a comma, a quote, a line break or edge blanks.
std::string CsvField(std::string_view text);
// Text for an HTML page.
std::string HtmlText(std::string_view text);

}  // namespace nubo::report
