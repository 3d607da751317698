#include "report/Report.h"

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Hands each connection to the totals (and the session list) and each problem to standard error.
class ReportSink final : public logread::LogSink {
public:
    ReportSink(Aggregator& totals, SessionWriter* sessions, std::ostream& err, Language language)
        : totals_(totals), sessions_(sessions), err_(err), language_(language) {}
    void SetFile(std::string name) { file_ = std::move(name); }

    void OnConnection(const logread::Connection& c) override {
        ++connections_;
        totals_.Add(c);
        if (sessions_ != nullptr && totals_.InRange(c)) sessions_->Row(c, file_);
    }
    void OnProblem(const logread::Problem& p) override {
        err_ << file_ << ':' << p.line << ": " << ProblemText(language_, p) << '\n';
    }
    std::uint64_t Connections() const { return connections_; }

private:
    Aggregator& totals_;
    SessionWriter* sessions_;
    std::ostream& err_;
    Language language_;
    std::string file_;
    std::uint64_t connections_ = 0;
};

// Reads one log in pieces; false (with the reason on `err`) when it cannot be read.
bool ReadLog(const std::string& path, const ReportContext& context, logread::LogReader& reader, std::ostream& err) {
    std::vector<char> buffer(kChunk);
    if (path == "-") {
        if (context.standardInput == nullptr) return false;
        while (context.standardInput->read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               context.standardInput->gcount() > 0) {
            reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(context.standardInput->gcount())));
        }
        reader.Finish();
        return true;
    }
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        err << "nubo-report: " << path << ": " << std::strerror(errno) << '\n';
        return false;
    }
    while (true) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n > 0) reader.Feed(std::string_view(buffer.data(), n));
        if (n < buffer.size()) break;
    }
    const bool failed = std::ferror(file.get()) != 0;
    reader.Finish();
    if (failed) {
        err << "nubo-report: " << path << ": " << std::strerror(errno) << '\n';
        return false;
    }
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        err << "nubo-report: " << path << ": " << std::strerror(errno) << '\n';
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

std::string Page(const std::string& table, const Chart& chart, const ReportTexts& texts) {
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    page += HtmlText(texts.pageTitle);
    page += "</title>\n<style>body{font-family:sans-serif;margin:2em}pre{font-size:110%}</style></head>\n<body>\n<h1>";
    page += HtmlText(texts.pageTitle);
    page += "</h1>\n<pre>";
    page += HtmlText(table);
    page += "</pre>\n";
    page += ChartSvg(chart);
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
    if (options.logFiles.empty()) options.logFiles.push_back(SettingsLogFile(context.storeFolder, err));

    const logread::FixedZone utc;
    const logread::LocalZone& zone = context.zone != nullptr ? *context.zone : utc;
    Aggregator totals(PeriodRule(options.kind, options.billingDay), zone, options.range,
                      options.byEntry ? Aggregator::ByEntry::Yes : Aggregator::ByEntry::No);
    std::unique_ptr<SessionWriter> sessions;
    if (options.view == View::Sessions && !options.show) sessions = MakeSessionWriter(out, options, texts);

    ReportSink sink(totals, sessions.get(), err, context.language);
    bool unreadable = false;
    for (const std::string& path : options.logFiles) {
        logread::LogReader reader(sink, zone);
        sink.SetFile(path);
        if (!ReadLog(path, context, reader, err)) unreadable = true;
    }
    if (sessions) sessions->End();

    const std::vector<PeriodRow> rows = totals.Rows();
    if (rows.empty() && options.format == OutputFormat::Table) err << texts.noRecords << '\n';
    if (options.view == View::Periods && !options.show) WritePeriods(out, rows, options, texts);

    bool chartFailed = false;
    if (!options.chartPath.empty()) {
        chartFailed = !WriteChart(LayOutChart(rows, options, texts), options.chartPath, err);
    }
    if (options.show) {
        std::ostringstream table;
        WritePeriods(table, rows, options, texts);
        const std::string path = context.pageFolder + "/nubo-report.html";
        if (!WriteTextFile(path, Page(table.str(), LayOutChart(rows, options, texts), texts), err)) {
            chartFailed = true;
        } else if (!context.openPage || !context.openPage(path)) {
            err << "nubo-report: " << path << ": no viewer could be started (xdg-open)\n";
            chartFailed = true;
        }
    }

    bool over = false;
    for (const PeriodRow& row : rows) over = over || CheckLimits(row.totals, options).over;
    if (unreadable || chartFailed) return kExitUnreadable;
    return over ? kExitOverLimit : kExitDone;
}

}  // namespace nubo::report
