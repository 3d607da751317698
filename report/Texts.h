#pragma once
// The report's words in English and Russian.
#include <string_view>

#include "logread/LogReader.h"
#include "resources/Language.h"

namespace nubo::report {

struct ReportTexts {
    std::string_view decimalPoint;
    std::string_view unitB, unitKB, unitMB, unitGB;
    std::string_view perSecond;
    std::string_view bitsPerSecond;
    // Table headings.
    std::string_view period, entry, connections, timeOnline, sent, received, total, timeLeft, dataLeft;
    std::string_view device, connected, disconnected, duration, peakSent, peakReceived, speed;
    std::string_view allPeriods;
    // The chart.
    std::string_view dailyTraffic, monthlyTraffic;
    std::string_view help;
    std::string_view pageTitle;
    std::string_view noRecords;
};

const ReportTexts& TextsFor(Language language);

// The sentence that explains a problem of the log, without the file and line in front.
std::string ProblemText(Language language, const logread::Problem& problem);

}  // namespace nubo::report
