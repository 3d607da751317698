/*
 * Turns the report's period rows into a bar chart in two stages. LayOutChart merges the rows by
 * period, picks a round scale and fixes each tick, bar and label in whole pixels; ChartSvg then
 * writes that Chart out as SVG text without measuring traffic again. The Chart is the only thing
 * passed between them, so a change to the geometry belongs in the layout. Pixel y grows downwards,
 * so heights are subtracted from the plot's bottom.
 */
#include "report/Chart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "report/Format.h"
#include "report/Output.h"
#include "ui/TrafficGraph.h"

namespace nubo::report {
namespace {

// The margins around the plot: the left one holds the size labels, the top one the title and
// legend, the bottom one the period labels.
constexpr int kLeft = 80;
constexpr int kTop = 44;
constexpr int kBottom = 48;
constexpr int kRight = 20;
constexpr int kMinWidth = 360;
constexpr int kCharWidth = 7;  // of a digit in the labels' font, with room to spare

// 1, 2 or 5 times a power of ten, the smallest such step that covers `top` in at most five steps.
std::uint64_t NiceStep(std::uint64_t top) {
    std::uint64_t power = 1;
    while (true) {
        for (const std::uint64_t m : {1ull, 2ull, 5ull}) {
            // For 1234 the steps up to 200 reach only 1000, so 500 is chosen, since five of them
            // reach 2500.
            if (m * power * 5 >= top) return m * power;
        }
        power *= 10;
    }
}

int Scaled(std::uint64_t bytes, std::uint64_t scaleMax) {
    // Rounded to the nearest pixel; never past the plot's top.
    const long double pixels = static_cast<long double>(bytes) * kChartPlotHeight / static_cast<long double>(scaleMax);
    // With a scale of 1500, 1000 bytes give 133 pixels and 1234 give 165. scaleMax must not be
    // zero; LayOutChart keeps it at 1 or more.
    return static_cast<int>(std::min<long double>(std::floor(pixels + 0.5L), kChartPlotHeight));
}

std::string ChartPeriodName(const PeriodRow& row, const Options& o) {
    return PeriodName(row, o);
}

}  // namespace

ChartColours GraphColours() {
    // A graph is built only to read its pens, so the report follows the colours of the live graph.
    const CTrafficGraph graph;
    return ChartColours{graph.avgReceivePen.color, graph.avgSendPen.color, graph.gridPen.color, graph.levelPen.color};
}

Chart LayOutChart(const std::vector<PeriodRow>& rows, const Options& o, const ReportTexts& t) {
    // One bar per period, whatever the entries.
    std::map<logread::CivilDate, PeriodRow> periods;
    for (const PeriodRow& r : rows) {
        // The first row of a period creates an entry with zero totals, and each row with the same
        // first day adds to it. The map's order puts the bars in date order.
        PeriodRow& p = periods.try_emplace(r.first, PeriodRow{r.first, r.last, {}, {}}).first->second;
        p.totals.Add(r.totals);
    }
    std::vector<PeriodRow> shown;
    for (const auto& [start, row] : periods) shown.push_back(row);
    // The oldest periods are dropped, and before the scale is chosen, so a large bar that isn't
    // shown doesn't flatten the rest.
    if (shown.size() > kChartMaxBars) shown.erase(shown.begin(), shown.end() - kChartMaxBars);

    Chart chart;
    chart.colours = GraphColours();
    chart.title = std::string(o.kind == PeriodKind::Day ? t.dailyTraffic : t.monthlyTraffic);
    chart.receivedName = std::string(t.received);
    chart.sentName = std::string(t.sent);
    const int count = static_cast<int>(shown.size());
    // Bars share about 3600 pixels within limits: 30 periods get the full 56 each, 100 get 36, and
    // 1000 get the least, 3. The divisor is tested first because there may be no periods.
    const int pitch = count <= 0 ? 56 : std::clamp(3600 / count, 3, 56);
    const int barWidth = std::max(2, pitch * 2 / 3);
    // 30 bars give 80 + 1680 + 20 = 1780 pixels. With no bars, one empty slot keeps the plot from
    // having zero width, and the minimum width applies.
    chart.width = std::max(kMinWidth, kLeft + std::max(count, 1) * pitch + kRight);
    chart.height = kTop + kChartPlotHeight + kBottom;
    chart.plot = Rect{kLeft, kTop, kLeft + std::max(count, 1) * pitch, kTop + kChartPlotHeight};

    std::uint64_t top = 0;
    for (const PeriodRow& r : shown) top = std::max(top, r.totals.sent + r.totals.received);
    const std::uint64_t step = NiceStep(std::max<std::uint64_t>(top, 5));
    // Rounded up, so the top bar fits: 1234 with step 500 takes 3 steps and a scale of 1500. With
    // no traffic there is still one step, which keeps the scale above zero.
    const std::uint64_t steps = std::max<std::uint64_t>(1, (top + step - 1) / step);
    chart.scaleMax = step * steps;
    // The zero line gets a tick too, so there is one more tick than steps, at most six.
    for (std::uint64_t i = 0; i <= steps; ++i) {
        chart.ticks.push_back(ChartTick{chart.plot.bottom - Scaled(step * i, chart.scaleMax),
                                        FormatSize(static_cast<std::int64_t>(step * i), t)});
    }

    // Every bar's label where there is room, else every second, third and so on.
    const int labelWidth = (o.kind == PeriodKind::Month && o.billingDay == 1 ? 7 : 10) * kCharWidth + 6;
    // Rounded up: a label of 10 characters takes 76 pixels, so at a pitch of 56 every second bar
    // is labelled. The 7 characters of a calendar month take 55, and every bar gets one.
    const int labelEvery = std::max(1, (labelWidth + pitch - 1) / pitch);
    for (int i = 0; i < count; ++i) {
        const PeriodRow& r = shown[static_cast<std::size_t>(i)];
        ChartBar bar;
        bar.sent = r.totals.sent;
        bar.received = r.totals.received;
        if (i % labelEvery == 0) bar.label = ChartPeriodName(r, o);
        // The bar is centred in its slot: 37 pixels in 56 leave 9 on the left.
        const int left = chart.plot.left + i * pitch + (pitch - barWidth) / 2;
        const int receivedHeight = Scaled(bar.received, chart.scaleMax);
        // The total is scaled as one number and the sent part takes what is left above the
        // received part. Scaled apart, 1000 and 234 of 1500 would give 133 + 31 = 164, a pixel
        // short of the 165 for their sum.
        const int totalHeight = Scaled(bar.sent + bar.received, chart.scaleMax);
        const int bottom = chart.plot.bottom;
        // An amount that rounds to zero pixels gets no box, though its bytes stay in the bar.
        if (receivedHeight > 0) bar.receivedBox = Rect{left, bottom - receivedHeight, left + barWidth, bottom};
        if (totalHeight > receivedHeight) {
            bar.sentBox = Rect{left, bottom - totalHeight, left + barWidth, bottom - receivedHeight};
        }
        chart.bars.push_back(std::move(bar));
    }
    return chart;
}

namespace {

std::string Colour(Rgb c) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (const std::uint8_t v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        // Two digits per channel, high half first, so small values keep their leading zero: 200
        // gives c8 and 10 gives 0a.
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

std::string Box(const Rect& r, const std::string& fill, std::string_view kind) {
    return "<rect class=\"" + std::string(kind) + "\" x=\"" + std::to_string(r.left) + "\" y=\"" +
           std::to_string(r.top) + "\" width=\"" + std::to_string(r.Width()) + "\" height=\"" +
           std::to_string(r.Height()) + "\" fill=\"" + fill + "\"/>\n";
}

std::string Line(int x1, int y1, int x2, int y2, Rgb colour) {
    return "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" + std::to_string(x2) +
           "\" y2=\"" + std::to_string(y2) + "\" stroke=\"" + Colour(colour) + "\"/>\n";
}

// Escapes the text, since titles and labels may hold characters that have a meaning in markup. y
// is the baseline, not the middle.
std::string Text(int x, int y, std::string_view anchor, std::string_view text) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" +
           std::string(anchor) + "\">" + HtmlText(text) + "</text>\n";
}

}  // namespace

std::string ChartSvg(const Chart& c) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(c.width) + "\" height=\"" +
                      std::to_string(c.height) + "\" viewBox=\"0 0 " + std::to_string(c.width) + " " +
                      std::to_string(c.height) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
    // SVG paints in document order: background first, then grid, bars over the grid, and axes last
    // so that nothing covers them.
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) +
           "\" fill=\"#ffffff\"/>\n";
    svg += Text(c.plot.left, 16, "start", c.title);
    svg += Box(Rect{c.plot.left, 24, c.plot.left + 10, 34}, Colour(c.colours.received), "legend");
    svg += Text(c.plot.left + 14, 33, "start", c.receivedName);
    svg += Box(Rect{c.plot.left + 110, 24, c.plot.left + 120, 34}, Colour(c.colours.sent), "legend");
    svg += Text(c.plot.left + 124, 33, "start", c.sentName);
    for (const ChartTick& tick : c.ticks) {
        svg += Line(c.plot.left, tick.y, c.plot.right, tick.y, c.colours.grid);
        // Moving the baseline 4 pixels down centres the 11-pixel text on its grid line.
        svg += Text(c.plot.left - 6, tick.y + 4, "end", tick.label);
    }
    for (const ChartBar& bar : c.bars) {
        if (bar.receivedBox.Height() > 0) svg += Box(bar.receivedBox, Colour(c.colours.received), "received");
        if (bar.sentBox.Height() > 0) svg += Box(bar.sentBox, Colour(c.colours.sent), "sent");
    }
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
        const ChartBar& bar = c.bars[i];
        if (bar.label.empty()) continue;
        // The layout made the plot exactly count times pitch wide, so this division gives the
        // pitch back: 1680 / 30 = 56.
        const int pitch = c.bars.empty() ? 0 : c.plot.Width() / static_cast<int>(c.bars.size());
        const int x = c.plot.left + static_cast<int>(i) * pitch + pitch / 2;
        svg += Text(x, c.plot.bottom + 16, "middle", bar.label);
    }
    svg += Line(c.plot.left, c.plot.top, c.plot.left, c.plot.bottom, c.colours.axis);
    svg += Line(c.plot.left, c.plot.bottom, c.plot.right, c.plot.bottom, c.colours.axis);
    svg += "</svg>\n";
    return svg;
}

}  // namespace nubo::report
