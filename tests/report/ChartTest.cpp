// The chart's size, scale and labels, and its bars in pixels against the totals.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <regex>
#include <string>
#include <vector>

#include "report/Chart.h"
#include "report/Report.h"
#include "tests/support/TempTree.h"

namespace nubo {
namespace {

// One made-up set of four months runs through the chart code and is checked at each stage: the
// numbers of the layout, the pixels of the PNG and the text of the SVG. Months gives the totals
// and kHeights the bar heights they must produce, in the same order, so a change to one needs the
// same change to the other. A separate run of a hundred days covers the wide layout, and the last
// test goes through the report program itself with a log from disk. Megabytes are decimal here, so
// 1000 of them are labelled 1.0 GB.
constexpr std::uint64_t kMB = 1000000;

std::vector<report::PeriodRow> Months() {
    // Received and sent: 300 + 100 MB, 25 + 50 MB, nothing, 990 + 10 MB.
    const auto row = [](int month, std::uint64_t received, std::uint64_t sent) {
        report::PeriodRow r;
        r.first = logread::CivilDate{2024, month, 1};
        r.last = logread::CivilDate{2024, month, 28};
        r.totals.connections = 1;
        r.totals.sent = sent;
        r.totals.received = received;
        return r;
    };
    // March has no traffic but still takes a place in the chart, which is how the tests see a bar
    // of height zero. April adds up to exactly 1000 MB, the top of the scale.
    return {row(1, 300 * kMB, 100 * kMB), row(2, 25 * kMB, 50 * kMB), row(3, 0, 0), row(4, 990 * kMB, 10 * kMB)};
}

// The heights the totals give on a scale of 1 GB over 200 pixels, worked out by hand.
struct BarHeights {
    int received;
    int sent;
};
// One pixel stands for 1000 MB / 200 = 5 MB. January gives 300 / 5 = 60 and 100 / 5 = 20, February
// 5 and 10, April 198 and 2, which together fill the 200 pixels.
const BarHeights kHeights[] = {{60, 20}, {5, 10}, {0, 0}, {198, 2}};

report::Chart MonthlyChart() {
    const report::Options options;
    return report::LayOutChart(Months(), options, report::TextsFor(Language::English));
}

TEST(Chart, ScaleTicksAndSize) {
    const report::Chart chart = MonthlyChart();
    // The scale follows the stacked sum of a month, 990 + 10 MB in April, and not the larger of
    // its two parts.
    EXPECT_EQ(chart.scaleMax, 1000 * kMB);
    std::vector<std::string> labels;
    for (const report::ChartTick& tick : chart.ticks) labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"0 B", "200 MB", "400 MB", "600 MB", "800 MB", "1.0 GB"}));
    // Four bars of 36 pixels would need only 80 + 144 + 20 = 244 by the sum used for the wide
    // chart below; the expected width is larger.
    EXPECT_EQ(chart.width, 360);
    EXPECT_EQ(chart.height, 292);
    ASSERT_EQ(chart.bars.size(), 4u);
    EXPECT_EQ(chart.bars[0].label, "2024-01");
    EXPECT_EQ(chart.title, "Monthly traffic");

    // A hundred days make a wider chart: 36 pixels a bar.
    std::vector<report::PeriodRow> days;
    for (int i = 0; i < 100; ++i) {
        report::PeriodRow r;
        // Day 19723 counted from 1 January 1970 is 1 January 2024, as the first label below
        // confirms.
        r.first = logread::CivilFromDays(19723 + i);
        r.last = r.first;
        r.totals.received = static_cast<std::uint64_t>(i);
        days.push_back(r);
    }
    report::Options daily;
    daily.kind = report::PeriodKind::Day;
    const report::Chart wide = report::LayOutChart(days, daily, report::TextsFor(Language::Russian));
    EXPECT_EQ(wide.width, 80 + 100 * 36 + 20);
    EXPECT_EQ(wide.title, "Трафик по дням");
    EXPECT_EQ(wide.bars[0].label, "2024-01-01");
    // Dates need 76 pixels: every third bar is named.
    EXPECT_EQ(wide.bars[1].label, "");
    EXPECT_EQ(wide.bars[2].label, "");
    // Two bars span 72 pixels, too few for a date of 76, while three span 108. The next name
    // therefore falls on the fourth bar, 4 January.
    EXPECT_EQ(wide.bars[3].label, "2024-01-04");
}

// Rows of `colour` in the column through the middle of bar `i`, counted up from the zero line.
int ColouredRows(const QImage& image, const report::Chart& chart, std::size_t i, Rgb colour) {
    const int pitch = chart.plot.Width() / static_cast<int>(chart.bars.size());
    const int x = chart.plot.left + static_cast<int>(i) * pitch + pitch / 2;
    int count = 0;
    // The plot's bottom is exclusive: its lowest row is bottom - 1.
    for (int y = chart.plot.bottom - 1; y >= chart.plot.top; --y) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() == RedOf(colour) && c.green() == GreenOf(colour) && c.blue() == BlueOf(colour)) ++count;
    }
    return count;
}

TEST(Chart, PngBarsStandAsHighAsTheTotalsInTheGraphsColours) {
    const report::Chart chart = MonthlyChart();
    EXPECT_EQ(chart.colours.received, MakeRgb(0, 0, 255));
    EXPECT_EQ(chart.colours.sent, MakeRgb(255, 0, 0));
    const test::TempTree tree;
    ASSERT_TRUE(report::WriteChartPng(chart, tree.Path("chart.png")));
    const QImage image(QString::fromStdString(tree.Path("chart.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 360);
    EXPECT_EQ(image.height(), 292);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        EXPECT_EQ(ColouredRows(image, chart, i, chart.colours.received), kHeights[i].received);
        EXPECT_EQ(ColouredRows(image, chart, i, chart.colours.sent), kHeights[i].sent);
    }
    // Received at the bottom, sent right above it.
    const int pitch = chart.plot.Width() / 4;
    // Counting rows cannot tell the order of the two parts, so January is probed at its borders:
    // received fills bottom - 1 to bottom - 60, sent bottom - 61 to bottom - 80, and bottom - 81
    // is background.
    const int x = chart.plot.left + pitch / 2;
    EXPECT_EQ(image.pixelColor(x, chart.plot.bottom - 1), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x, chart.plot.bottom - 61), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(x, chart.plot.bottom - 81), QColor(255, 255, 255));
    // The axis labels are drawn: dark pixels left of the plot and below it.
    const auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y) {
            for (int xx = x0; xx < x1; ++xx) dark += image.pixelColor(xx, y).lightness() < 128 ? 1 : 0;
        }
        return dark;
    };
    // The strip reaches 8 pixels past the plot at both ends, since a label centred on the first or
    // last tick sticks out there.
    EXPECT_GT(darkIn(0, chart.plot.top - 8, chart.plot.left - 2, chart.plot.bottom + 8), 50);
    EXPECT_GT(darkIn(chart.plot.left, chart.plot.bottom + 2, chart.plot.right, chart.height), 50);
}

TEST(Chart, SvgBarsStandAsHighAsTheTotals) {
    const report::Chart chart = MonthlyChart();
    const std::string svg = report::ChartSvg(chart);
    EXPECT_NE(svg.find("width=\"360\" height=\"292\""), std::string::npos);
    std::vector<int> received;
    std::vector<int> sent;
    // Group 1 is the class and group 2 the height. The pattern fixes the order of the attributes,
    // so writing them in another order would leave both lists empty.
    const std::regex box("<rect class=\"(received|sent)\" x=\"\\d+\" y=\"\\d+\" width=\"\\d+\" height=\"(\\d+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), box); it != std::sregex_iterator(); ++it) {
        ((*it)[1] == "received" ? received : sent).push_back(std::stoi((*it)[2]));
    }
    // Three heights for four months: March, with no traffic, gets no rectangle at all.
    EXPECT_EQ(received, (std::vector<int>{60, 5, 198}));
    EXPECT_EQ(sent, (std::vector<int>{20, 10, 2}));
    for (const char* label : {">2024-01<", ">2024-04<", ">0 B<", ">1.0 GB<", ">Received<", ">Sent<"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
}

TEST(Chart, TheProgramWritesEitherKindByTheFilesName) {
    const test::TempTree tree;
    for (const char* name : {"c.png", "c.svg"}) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string path = tree.Path(name);
        EXPECT_EQ(
            report::RunReport({"--chart", path, std::string(NUBO_REPORT_FIXTURES) + "/three-months.log"}, {}, out, err),
            0);
        EXPECT_TRUE(tree.Exists(name)) << name;
    }
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the tag.
    EXPECT_EQ(tree.Read("c.svg").rfind("<svg", 0), 0u);
    EXPECT_EQ(QImage(QString::fromStdString(tree.Path("c.png"))).width(), 360);
}

}  // namespace
}  // namespace nubo
