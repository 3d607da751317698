/*
 * Writes the report to a stream as an aligned table, CSV or JSON, either by period or by single
 * connection. WritePeriods has all its rows at hand, so its table can measure the cells and close
 * with sums. The session writers take one connection at a time: the constructor writes the head,
 * Row adds a record, and End closes what is still open, which matters for JSON. CheckLimits works
 * out what is left of the limits for all three period formats. Tables use the grouped and scaled
 * forms and the given texts, while CSV and JSON carry plain numbers and fixed field names.
 */
#include "report/Output.h"

#include <algorithm>
#include <functional>

#include "report/Format.h"

namespace nubo::report {
namespace {

enum class Align { Left, Right };

// The heading is a view that owns nothing, so the text behind it must outlive the column.
struct Column {
    std::string_view heading;
    Align align;
};

// Pads every cell to its column's widest one, in letters; two blanks between columns. The rows
// are made twice, once to measure and once to write, so that a long table is never held whole.
void WriteAligned(std::ostream& out, const std::vector<Column>& columns, std::size_t count,
                  const std::function<std::vector<std::string>(std::size_t)>& rowAt) {
    std::vector<std::size_t> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) widths[c] = TextWidth(columns[c].heading);
    for (std::size_t i = 0; i < count; ++i) {
        // `rowAt` is called twice for each index and must give the same cells both times, with at
        // least one for each column, since they are reached by position.
        const std::vector<std::string> row = rowAt(i);
        for (std::size_t c = 0; c < columns.size(); ++c) widths[c] = std::max(widths[c], TextWidth(row[c]));
    }
    const auto line = [&](const auto& cellOf) {
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string_view cell = cellOf(c);
            // Cannot go below zero, because the first pass took the widest of the heading and all
            // cells. A cell that grew between the passes would make this unsigned subtraction
            // wrap.
            const std::string pad(widths[c] - TextWidth(cell), ' ');
            if (c != 0) text += "  ";
            if (columns[c].align == Align::Right) text += pad;
            text += cell;
            // The last column gets no padding on its right, as nothing follows it.
            if (columns[c].align == Align::Left && c + 1 != columns.size()) text += pad;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << '\n';
    };
    line([&](std::size_t c) { return columns[c].heading; });
    for (std::size_t i = 0; i < count; ++i) {
        // The row is kept in a local because the cells handed to `line` are views into its
        // strings.
        const std::vector<std::string> row = rowAt(i);
        line([&](std::size_t c) { return std::string_view(row[c]); });
    }
}

// With exactBytes the full count is shown in groups of digits, without a unit; otherwise it is
// scaled and rounded.
std::string Size(std::uint64_t bytes, const Options& o, const ReportTexts& t) {
    if (o.exactBytes) return GroupDigits(bytes);
    return FormatSize(static_cast<std::int64_t>(bytes), t);
}

std::string SignedSize(std::int64_t bytes, const Options& o, const ReportTexts& t) {
    if (o.exactBytes) return GroupSigned(bytes);
    return FormatSize(bytes, t);
}

// A billing month that starts on another day spans two calendar months, so the table shows both of
// its ends, as in 2024-03-15..2024-04-14. The other formats have separate fields for these days
// and use PeriodName alone.
std::string PeriodLabel(const PeriodRow& row, const Options& o) {
    if (o.kind == PeriodKind::Month && o.billingDay != 1) return FormatDate(row.first) + ".." + FormatDate(row.last);
    return PeriodName(row, o);
}

std::string Json(std::uint64_t v) {
    return std::to_string(v);
}

void WriteTable(std::ostream& out, const std::vector<PeriodRow>& rows, const Options& o, const ReportTexts& t) {
    // The order and conditions of these columns must match those in `cells` below, since headings
    // and cells are paired only by position.
    std::vector<Column> columns{{t.period, Align::Left}};
    if (o.byEntry) columns.push_back({t.entry, Align::Left});
    columns.insert(columns.end(), {{t.connections, Align::Right},
                                   {t.timeOnline, Align::Right},
                                   {t.sent, Align::Right},
                                   {t.received, Align::Right},
                                   {t.total, Align::Right}});
    if (o.limitSeconds) columns.push_back({t.timeLeft, Align::Right});
    if (o.limitBytes) columns.push_back({t.dataLeft, Align::Right});

    const auto cells = [&](std::string label, std::string entry, const Totals& s, bool withLimits) {
        std::vector<std::string> row{std::move(label)};
        if (o.byEntry) row.push_back(std::move(entry));
        row.push_back(GroupDigits(s.connections));
        row.push_back(FormatSpan(s.seconds));
        row.push_back(Size(s.sent, o, t));
        row.push_back(Size(s.received, o, t));
        row.push_back(Size(s.sent + s.received, o, t));
        const LimitState limits = CheckLimits(s, o);
        // Limits hold for one period, so the row of sums shows none. It still adds an empty cell,
        // which keeps the row as long as the column list.
        if (o.limitSeconds) row.push_back(withLimits ? FormatSpan(limits.timeLeft) : "");
        if (o.limitBytes) row.push_back(withLimits ? SignedSize(limits.dataLeft, o, t) : "");
        return row;
    };
    Totals all;
    for (const PeriodRow& r : rows) all.Add(r.totals);
    // The sums close a table of more than one row.
    const std::size_t count = rows.size() > 1 ? rows.size() + 1 : rows.size();
    WriteAligned(out, columns, count, [&](std::size_t i) {
        // The index one past the last period stands for the sums and must be caught before
        // `rows[i]` is read.
        if (i == rows.size()) return cells(std::string(t.allPeriods), "", all, false);
        return cells(PeriodLabel(rows[i], o), rows[i].entry, rows[i].totals, true);
    });
}

void WriteCsv(std::ostream& out, const std::vector<PeriodRow>& rows, const Options& o) {
    // These names must keep the order of the values streamed below. The line is written even when
    // there are no rows.
    out << "period,first_day,last_day,entry,connections,seconds,sent,received,total,time_left_seconds,"
           "data_left_bytes,over_limit\n";
    for (const PeriodRow& r : rows) {
        const LimitState limits = CheckLimits(r.totals, o);
        // Only the entry name is free text that may need quoting; the other fields are dates,
        // numbers and fixed words.
        out << PeriodName(r, o) << ',' << FormatDate(r.first) << ',' << FormatDate(r.last) << ',' << CsvField(r.entry)
            << ',' << r.totals.connections << ',' << r.totals.seconds << ',' << r.totals.sent << ','
            << r.totals.received << ',' << (r.totals.sent + r.totals.received) << ',';
        // The commas are written whether or not a limit is set, so each line keeps twelve fields
        // and an unset limit leaves its field empty.
        if (o.limitSeconds) out << limits.timeLeft;
        out << ',';
        if (o.limitBytes) out << limits.dataLeft;
        out << ',';
        // An empty last field means that no limit was set, which differs from "false", a limit
        // that was kept.
        if (limits.any) out << (limits.over ? "true" : "false");
        out << '\n';
    }
}

// `text` goes out as it is, so strings must already have passed through JsonString. It is also
// evaluated when `present` is false, which is why callers guard the reading of an empty optional
// themselves.
std::string OrNull(bool present, const std::string& text) {
    return present ? text : "null";
}

void WriteJson(std::ostream& out, const std::vector<PeriodRow>& rows, const Options& o) {
    // Summed up while the rows are written, so the "total" object has to come after the array.
    Totals all;
    out << "{\n  \"report\": " << (o.kind == PeriodKind::Day ? "\"daily\"" : "\"monthly\"")
        << ",\n  \"billing_day\": " << o.billingDay << ",\n  \"since\": "
        << OrNull(o.range.since.has_value(), o.range.since ? JsonString(FormatDate(*o.range.since)) : "")
        << ",\n  \"until\": "
        << OrNull(o.range.until.has_value(), o.range.until ? JsonString(FormatDate(*o.range.until)) : "")
        << ",\n  \"limit_seconds\": "
        << OrNull(o.limitSeconds.has_value(), o.limitSeconds ? std::to_string(*o.limitSeconds) : "")
        << ",\n  \"limit_bytes\": "
        << OrNull(o.limitBytes.has_value(), o.limitBytes ? std::to_string(*o.limitBytes) : "") << ",\n  \"periods\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PeriodRow& r = rows[i];
        // Here over_limit is written as a boolean even when no limit is set, where the CSV leaves
        // the field empty.
        const LimitState limits = CheckLimits(r.totals, o);
        all.Add(r.totals);
        // The comma goes before each row but the first, since JSON allows none after the last.
        out << (i == 0 ? "\n" : ",\n") << "    {\"period\": " << JsonString(PeriodName(r, o))
            << ", \"first_day\": " << JsonString(FormatDate(r.first))
            << ", \"last_day\": " << JsonString(FormatDate(r.last))
            << ", \"entry\": " << OrNull(o.byEntry, JsonString(r.entry))
            << ", \"connections\": " << r.totals.connections << ", \"seconds\": " << r.totals.seconds
            << ", \"sent\": " << Json(r.totals.sent) << ", \"received\": " << Json(r.totals.received)
            << ", \"total\": " << Json(r.totals.sent + r.totals.received)
            << ", \"time_left_seconds\": " << OrNull(o.limitSeconds.has_value(), std::to_string(limits.timeLeft))
            << ", \"data_left_bytes\": " << OrNull(o.limitBytes.has_value(), std::to_string(limits.dataLeft))
            << ", \"over_limit\": " << (limits.over ? "true" : "false") << "}";
    }
    // Without rows the bracket closes on the same line, giving "[]".
    out << (rows.empty() ? "],\n" : "\n  ],\n") << "  \"total\": {\"connections\": " << all.connections
        << ", \"seconds\": " << all.seconds << ", \"sent\": " << all.sent << ", \"received\": " << all.received
        << ", \"total\": " << (all.sent + all.received) << "}\n}\n";
}

// Fixed widths, since the rows are written before the next one is read.
class TableSessions final : public SessionWriter {
public:
    TableSessions(std::ostream& out, const Options& o, const ReportTexts& t) : out_(out), o_(o), t_(t) {
        // The headings go through the same Line as the rows, so both follow the same widths.
        Line({t.entry, t.device, t.connected, t.disconnected, t.duration, t.sent, t.received, t.peakSent,
              t.peakReceived, t.speed});
    }
    void Row(const logread::Connection& c, std::string_view) override {
        const std::string perSecond(t_.perSecond);
        // Many of these cells are views of temporary strings, which live until the call to Line
        // ends. Storing the list in a variable first would leave the views dangling.
        Line({c.entryName, c.deviceName, FormatTime(c.connected, ' '), FormatTime(c.disconnected, ' '),
              FormatSpan(c.seconds), Size(c.bytesSent, o_, t_), Size(c.bytesReceived, o_, t_),
              Size(c.peakSent, o_, t_) + perSecond, Size(c.peakReceived, o_, t_) + perSecond,
              GroupDigits(c.connectSpeedBps) + " " + std::string(t_.bitsPerSecond)});
    }
    void End() override {}

private:
    void Line(const std::vector<std::string_view>& cells) {
        // One width for each of the ten cells, in the order of the headings; a new cell needs a
        // new width here, as the array is indexed without a check.
        static constexpr std::size_t kWidths[] = {14, 14, 19, 19, 10, 10, 10, 13, 13, 14};
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::size_t width = TextWidth(cells[c]);
            // A cell wider than its column is not cut but pushes the rest of the line to the
            // right. The comparison also keeps the unsigned subtraction from wrapping.
            const std::string pad(width < kWidths[c] ? kWidths[c] - width : 0, ' ');
            if (c != 0) text += "  ";
            // The first four cells, names and times, are padded on the right; from the fifth on
            // they are numbers and are padded on the left.
            if (c >= 4) text += pad;
            text += cells[c];
            if (c < 4) text += pad;
        }
        out_ << text << '\n';
    }
    // The writer keeps references only, so the stream, options and texts must outlive it.
    std::ostream& out_;
    const Options& o_;
    const ReportTexts& t_;
};

// Writes its heading on construction and then one line for each connection, with sizes as plain
// byte counts. Names and the file are quoted when needed, and End has nothing to close.
class CsvSessions final : public SessionWriter {
public:
    explicit CsvSessions(std::ostream& out) : out_(out) {
        out_ << "file,line,entry,device,connected,disconnected,seconds,sent,received,peak_sent,peak_received,"
                "connect_speed\n";
    }
    void Row(const logread::Connection& c, std::string_view file) override {
        out_ << CsvField(file) << ',' << c.line << ',' << CsvField(c.entryName) << ',' << CsvField(c.deviceName) << ','
             << FormatTime(c.connected, 'T') << ',' << FormatTime(c.disconnected, 'T') << ',' << c.seconds << ','
             << c.bytesSent << ',' << c.bytesReceived << ',' << c.peakSent << ',' << c.peakReceived << ','
             << c.connectSpeedBps << '\n';
    }
    void End() override {}

private:
    std::ostream& out_;
};

// The constructor opens the object and its array, Row adds elements, and End closes both. The
// output is valid JSON only after End has been called, once and after the last Row.
class JsonSessions final : public SessionWriter {
public:
    explicit JsonSessions(std::ostream& out) : out_(out) {
        out_ << "{\n  \"report\": \"sessions\",\n  \"sessions\": [";
    }
    void Row(const logread::Connection& c, std::string_view file) override {
        // The separator comes before the row because the writer cannot know whether another one
        // will follow.
        out_ << (first_ ? "\n" : ",\n") << "    {\"file\": " << JsonString(file) << ", \"line\": " << c.line
             << ", \"entry\": " << JsonString(c.entryName) << ", \"device\": " << JsonString(c.deviceName)
             << ", \"connected\": " << JsonString(FormatTime(c.connected, 'T'))
             << ", \"disconnected\": " << JsonString(FormatTime(c.disconnected, 'T')) << ", \"seconds\": " << c.seconds
             << ", \"sent\": " << c.bytesSent << ", \"received\": " << c.bytesReceived
             << ", \"peak_sent\": " << c.peakSent << ", \"peak_received\": " << c.peakReceived
             << ", \"connect_speed\": " << c.connectSpeedBps << "}";
        first_ = false;
    }
    // `first_` is still true when no row came, and the array then closes as "[]".
    void End() override { out_ << (first_ ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace

// What is left goes negative once a limit is passed, and either limit alone sets `over`. Using a
// limit up exactly is not over: 36000 seconds against a limit of 36000 leaves 0, while 36001
// leaves -1.
LimitState CheckLimits(const Totals& totals, const Options& o) {
    LimitState s;
    if (o.limitSeconds) {
        s.any = true;
        s.timeLeft = *o.limitSeconds - totals.seconds;
        s.over = s.over || s.timeLeft < 0;
    }
    if (o.limitBytes) {
        s.any = true;
        // Both sides are made signed before the subtraction, so use beyond the limit shows as a
        // negative number instead of wrapping. ParseSize keeps the limit within this range.
        s.dataLeft =
            static_cast<std::int64_t>(*o.limitBytes) - static_cast<std::int64_t>(totals.sent + totals.received);
        s.over = s.over || s.dataLeft < 0;
    }
    return s;
}

// A calendar month is named like 2024-03; a day, or a month with another billing day, is named by
// its first day, like 2024-03-15.
std::string PeriodName(const PeriodRow& row, const Options& o) {
    if (o.kind == PeriodKind::Month && o.billingDay == 1) return FormatMonth(row.first);
    return FormatDate(row.first);
}

void WritePeriods(std::ostream& out, const std::vector<PeriodRow>& rows, const Options& o, const ReportTexts& t) {
    switch (o.format) {
        case OutputFormat::Table:
            WriteTable(out, rows, o, t);
            break;
        case OutputFormat::Csv:
            WriteCsv(out, rows, o);
            break;
        case OutputFormat::Json:
            WriteJson(out, rows, o);
            break;
    }
}

// The head is written to `out` as soon as the writer is made, before any Row. The writer refers to
// `out`, and the table one also to `o` and `t`, so these must live as long as it does.
std::unique_ptr<SessionWriter> MakeSessionWriter(std::ostream& out, const Options& o, const ReportTexts& t) {
    switch (o.format) {
        case OutputFormat::Csv:
            return std::make_unique<CsvSessions>(out);
        case OutputFormat::Json:
            return std::make_unique<JsonSessions>(out);
        // Leaves the switch for the return below, so that the function gives a writer on every
        // path.
        case OutputFormat::Table:
            break;
    }
    return std::make_unique<TableSessions>(out, o, t);
}

}  // namespace nubo::report
