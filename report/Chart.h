#pragma once
// The bar chart of traffic per period: received at the bottom of each bar, sent stacked on top,
// in the traffic graph's colours, with the sizes along the left and the periods along the bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "report/Options.h"
#include "report/Periods.h"
#include "report/Texts.h"

namespace nubo::report {

struct ChartColours {
    Rgb received;
    Rgb sent;
    Rgb grid;
    Rgb axis;
};
// Taken from the traffic graph's own pens.
ChartColours GraphColours();

struct ChartBar {
    std::string label;  // empty where the labels would crowd
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    Rect receivedBox;  // empty when nothing was received
    Rect sentBox;
};

struct ChartTick {
    int y = 0;
    std::string label;
};

struct Chart {
    int width = 0;
    int height = 0;
    Rect plot;  // the area the bars stand in; its bottom is the zero line
    std::uint64_t scaleMax = 0;
    std::string title;
    std::string receivedName;
    std::string sentName;
    std::vector<ChartTick> ticks;
    std::vector<ChartBar> bars;
    ChartColours colours;
};

inline constexpr int kChartPlotHeight = 200;
inline constexpr std::size_t kChartMaxBars = 1000;

// The periods' totals summed over entries, the last kChartMaxBars of them.
Chart LayOutChart(const std::vector<PeriodRow>& rows, const Options& options, const ReportTexts& texts);
std::string ChartSvg(const Chart& chart);
// Draws the chart with the program's own pixel code and writes a PNG; false when it cannot.
bool WriteChartPng(const Chart& chart, const std::string& path);

}  // namespace nubo::report
