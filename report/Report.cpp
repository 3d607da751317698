/*
 * Runs the whole report, from command line to exit status. `RunReport` parses the options, feeds
 * the logs one after another through a `LogReader` into one `ReportSink`, and writes the periods,
 * chart or page once they are read; session lines go out during the reading. Problems in the logs
 * travel through `Diagnostics`, which writes them to the error stream and keeps the first ones for
 * the page. `ReadLog` picks the way of reading: the given stream for "-", mapped windows for a
 * regular file, plain reads where mapping is impossible. A log that fails does not stop the
 * others; it is remembered for the exit status.
 */
#include "report/Report.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "logread/LogReader.h"
#include "report/Chart.h"
#include "report/LogFileSetting.h"
#include "report/Options.h"
#include "report/Output.h"
#include "report/Periods.h"
#include "report/Texts.h"

namespace nubo::report {
namespace {

constexpr std::size_t kChunk = 1 << 20;
// `mmap` needs offsets that are multiples of the page size. 4 MiB is one for the usual page sizes,
// and a new value must keep to that.
constexpr std::uint64_t kWindow = 4 << 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Lines for standard error; the first ones are kept for the page, where no terminal shows them.
class Diagnostics {
public:
    explicit Diagnostics(std::ostream& err) : err_(err) {}
    void Line(const std::string& text) {
        err_ << text << '\n';
        if (keptLines_ < kKeptLines) kept_ += text + '\n';
        if (++keptLines_ == kKeptLines + 1) kept_ += "...\n";
    }
    const std::string& Kept() const { return kept_; }

private:
    static constexpr int kKeptLines = 50;
    std::ostream& err_;
    std::string kept_;
    int keptLines_ = 0;
};

std::string Failure(const std::string& path, int error) {
    return "nubo-report: " + path + ": " + std::strerror(error);
}

// Hands each connection to the totals (and the session list) and each problem to the diagnostics.
class ReportSink final : public logread::LogSink {
public:
    ReportSink(Aggregator& totals, SessionWriter* sessions, Diagnostics& diagnostics, Language language)
        : totals_(totals), sessions_(sessions), diagnostics_(diagnostics), language_(language) {}
    // Called before each file is read, since the name stands in front of its problems and goes
    // with its session rows.
    void SetFile(std::string name) { file_ = std::move(name); }

    void OnConnection(const logread::Connection& c) override {
        totals_.Add(c);
        // The totals drop what is outside the range themselves, but the session list needs the
        // test here. A session partly in the range is passed on whole, not cut to it.
        if (sessions_ != nullptr && totals_.InRange(c)) sessions_->Row(c, file_);
    }
    void OnProblem(const logread::Problem& p) override {
        diagnostics_.Line(file_ + ':' + std::to_string(p.line) + ": " + ProblemText(language_, p));
    }

private:
    Aggregator& totals_;
    SessionWriter* sessions_;
    Diagnostics& diagnostics_;
    Language language_;
    std::string file_;
};

// A window of a file mapped into memory, unmapped when it goes.
class MappedWindow {
public:
    MappedWindow(int fd, off_t offset, std::size_t length)
        : length_(length), data_(::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, offset)) {
        // Only a hint for read-ahead, so its result is not looked at.
        if (data_ != MAP_FAILED) ::madvise(data_, length_, MADV_SEQUENTIAL);
    }
    ~MappedWindow() {
        if (data_ != MAP_FAILED) ::munmap(data_, length_);
    }
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;
    bool Valid() const { return data_ != MAP_FAILED; }
    std::string_view Bytes() const { return {static_cast<const char*>(data_), length_}; }

private:
    std::size_t length_;
    void* data_;
};

// A regular file is read through windows mapped one after another, which saves copying it; only
// one window is mapped at a time, so memory stays the window's size. False when it cannot be.
bool ReadMapped(int fd, logread::LogReader& reader) {
    struct stat st {};
    // Pipes, devices and files that report size 0 go to the plain reads; a mapping of length 0
    // would fail anyway.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    for (std::uint64_t offset = 0; offset < size; offset += kWindow) {
        // The last window may be shorter: a 5 MiB file gives windows of 4 MiB and 1 MiB. Each is
        // unmapped at the end of its pass, so the view given to `Feed` is valid only until then.
        const MappedWindow window(fd, static_cast<off_t>(offset),
                                  static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size - offset)));
        // A file that fails to map after its first window has changed under us; what was read stays.
        if (!window.Valid()) return offset != 0;
        reader.Feed(window.Bytes());
    }
    return true;
}

// Reads one log in pieces; false (with the reason told) when it cannot be read.
bool ReadLog(const std::string& path, const ReportContext& context, logread::LogReader& reader,
             Diagnostics& diagnostics) {
    std::vector<char> buffer(kChunk);
    if (path == "-") {
        if (context.standardInput == nullptr) return false;
        // The last read comes up short and sets the stream's failure state, but `gcount` still
        // tells of bytes to feed; the loop ends when a read gets none.
        while (context.standardInput->read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               context.standardInput->gcount() > 0) {
            reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(context.standardInput->gcount())));
        }
        reader.Finish();
        return true;
    }
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        diagnostics.Line(Failure(path, errno));
        return false;
    }
    // False means that nothing was fed, and mapping does not move the file position, so the plain
    // reads below start at the first byte and feed nothing twice.
    if (ReadMapped(fileno(file.get()), reader)) {
        reader.Finish();
        return true;
    }
    while (true) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n > 0) reader.Feed(std::string_view(buffer.data(), n));
        // `fread` returns less than asked only at the end of the file or on an error; `ferror`
        // below tells which.
        if (n < buffer.size()) break;
    }
    // Saved before `Finish`, since calls made there may change `errno`.
    const int error = std::ferror(file.get()) != 0 ? errno : 0;
    reader.Finish();
    if (error != 0) {
        diagnostics.Line(Failure(path, error));
        return false;
    }
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the state tested next.
    file.close();
    if (!file) {
        err << Failure(path, errno) << '\n';
        return false;
    }
    return true;
}

bool WriteChart(const Chart& chart, const std::string& path, std::ostream& err) {
    if (path.ends_with(".svg") || path.ends_with(".SVG")) return WriteTextFile(path, ChartSvg(chart), err);
    if (WriteChartPng(chart, path)) return true;
    err << "nubo-report: " << path << ": the chart cannot be written\n";
    return false;
}

std::string Page(const std::string& table, const Chart& chart, const std::string& notes, const ReportTexts& texts) {
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    page += HtmlText(texts.pageTitle);
    page += "</title>\n<style>body{font-family:sans-serif;margin:2em}pre{font-size:110%}</style></head>\n<body>\n<h1>";
    page += HtmlText(texts.pageTitle);
    page += "</h1>\n<pre>";
    page += HtmlText(table);
    page += "</pre>\n";
    // The chart is markup and goes in as it is, while the title, table and notes pass through
    // `HtmlText`.
    page += ChartSvg(chart);
    if (!notes.empty()) page += "<pre class=\"problems\">" + HtmlText(notes) + "</pre>\n";
    page += "</body></html>\n";
    return page;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, const ReportContext& context, std::ostream& out,
              std::ostream& err) {
    const ReportTexts& texts = TextsFor(context.language);
    std::string error;
    std::optional<Options> parsed = ParseOptions(args, error);
    if (!parsed) {
        err << "nubo-report: " << error << '\n';
        return kExitUsage;
    }
    Options options = std::move(*parsed);
    if (options.help) {
        out << texts.help;
        return kExitDone;
    }
    if (options.show) {
        // The page holds the table and the chart of the periods.
        options.view = View::Periods;
        options.format = OutputFormat::Table;
    }
    Diagnostics diagnostics(err);
    if (options.logFiles.empty()) {
        // The warnings are collected and split into lines for `Diagnostics`, so that the page can
        // show them too.
        std::ostringstream warnings;
        options.logFiles.push_back(SettingsLogFile(context.storeFolder, warnings));
        std::istringstream lines(warnings.str());
        for (std::string line; std::getline(lines, line);) diagnostics.Line(line);
    }

    const logread::FixedZone utc;
    const logread::LocalZone& zone = context.zone != nullptr ? *context.zone : utc;
    Aggregator totals(PeriodRule(options.kind, options.billingDay), zone, options.range,
                      options.byEntry ? Aggregator::ByEntry::Yes : Aggregator::ByEntry::No);
    std::unique_ptr<SessionWriter> sessions;
    if (options.view == View::Sessions && !options.show) sessions = MakeSessionWriter(out, options, texts);

    ReportSink sink(totals, sessions.get(), diagnostics, context.language);
    bool unreadable = false;
    for (const std::string& path : options.logFiles) {
        // A new reader per file keeps a record cut at the end of one log from running into the
        // next; the sink and its totals are shared.
        logread::LogReader reader(sink, zone);
        sink.SetFile(path);
        if (!ReadLog(path, context, reader, diagnostics)) unreadable = true;
    }
    if (sessions) sessions->End();

    const std::vector<PeriodRow> rows = totals.Rows();
    // Only the table form gets this note; an empty result in CSV or JSON goes without it.
    if (rows.empty() && options.format == OutputFormat::Table) diagnostics.Line(std::string(texts.noRecords));
    if (options.view == View::Periods && !options.show) WritePeriods(out, rows, options, texts);

    bool chartFailed = false;
    if (!options.chartPath.empty()) {
        chartFailed = !WriteChart(LayOutChart(rows, options, texts), options.chartPath, err);
    }
    if (options.show) {
        std::ostringstream table;
        WritePeriods(table, rows, options, texts);
        const std::string path = context.pageFolder + "/nubo-report.html";
        if (!WriteTextFile(path, Page(table.str(), LayOutChart(rows, options, texts), diagnostics.Kept(), texts),
                           err)) {
            chartFailed = true;
        } else if (!context.openPage || !context.openPage(path)) {
            err << "nubo-report: " << path << ": no viewer could be started (xdg-open)\n";
            chartFailed = true;
        }
    }

    bool over = false;
    for (const PeriodRow& row : rows) over = over || CheckLimits(row.totals, options).over;
    // A failure outranks a passed limit: with one unreadable log and one period over its limit,
    // the status is 1, not 3.
    if (unreadable || chartFailed) return kExitUnreadable;
    return over ? kExitOverLimit : kExitDone;
}

}  // namespace nubo::report
