// nubo-report run whole: the outputs against fixtures, the exit statuses, the log file that the
// settings name, and the page of the desktop action.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/LinuxRegistry.h"
#include "report/Report.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsKey.h"
#include "tests/support/TempTree.h"

namespace nubo {
namespace {

// Calls report::RunReport inside the test process and checks its exit status, its two output
// streams and the page it writes. Runs go through RunIn, which changes the working directory,
// collects the streams and changes back. Expected outputs lie as files beside three-months.log in
// the fixture folder, whose path the build supplies as a macro. A ReportContext carries what would
// otherwise come from the user's session: the language, the settings store, standard input, the
// page's folder and the way to open it. As the working directory belongs to the whole process,
// these runs cannot overlap within it.
const std::string kFixtures = NUBO_REPORT_FIXTURES;

// Reads in binary, so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, and a missing fixture then shows as a mismatch with the output.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in `folder`, so that file names in the output stay as given.
struct Outcome {
    // Stays -1 until RunReport returns; the statuses expected in these tests run from 0 to 3.
    int status = -1;
    std::string out;
    std::string err;
};

// A relative name in args is looked up in `folder`, which is why messages can be compared without
// the path of the machine's checkout.
Outcome RunIn(const std::string& folder, const std::vector<std::string>& args, report::ReportContext context = {}) {
    const std::filesystem::path before = std::filesystem::current_path();
    // Throws if the folder does not exist, which fails the test before anything has run.
    std::filesystem::current_path(folder);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = report::RunReport(args, context, out, err);
    // Put back for later tests, which share the process's working directory.
    std::filesystem::current_path(before);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct FixtureCase {
    const char* name;
    std::vector<std::string> args;
    // Name of a file in kFixtures that holds the whole expected standard output.
    const char* fixture;
    Language language;
    int status;
};

class Outputs : public testing::TestWithParam<FixtureCase> {};

TEST_P(Outputs, MatchTheirFixtures) {
    const FixtureCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The log's name comes last, after the case's options, so a case lists options alone.
    args.push_back("three-months.log");
    report::ReportContext context;
    context.language = c.language;
    const Outcome run = RunIn(kFixtures, args, context);
    // EXPECT rather than ASSERT: with a wrong status the difference in the output is still
    // reported.
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, ReadFile(kFixtures + "/" + c.fixture));
}

// The cases with status 3 also have a full fixture: passing a limit changes the exit status but
// does not hold back the report.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Outputs,
    testing::Values(
        FixtureCase{"MonthlyCsv", {"--csv"}, "monthly.csv", Language::English, 0},
        FixtureCase{"MonthlyCsvWithLimits",
                    {"--csv", "--limit-time", "2", "--limit-data", "10000"},
                    "monthly-limits.csv",
                    Language::English,
                    3},
        FixtureCase{"DailyByEntryJson",
                    {"--json", "--daily", "--by-entry", "--limit-data", "5001"},
                    "daily-by-entry.json",
                    Language::English,
                    3},
        FixtureCase{"SessionsCsv", {"--csv", "--sessions"}, "sessions.csv", Language::English, 0},
        FixtureCase{"SessionsOfFebruaryJson",
                    {"--json", "--sessions", "--since", "2024-02-01", "--until", "2024-02-29"},
                    "sessions-february.json",
                    Language::English,
                    0},
        FixtureCase{
            "BillingDayTableInBytes", {"--billing-day", "15", "--bytes"}, "billing-15-bytes.txt", Language::English, 0},
        FixtureCase{"MonthlyTableInRussian", {}, "monthly-ru.txt", Language::Russian, 0}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// Compares standard error as a whole, so one more message would fail too. The message has two line
// numbers: 65, where the contradiction is told, and 55, which identifies the record.
TEST(RunReport, TellsTheSkippedRecordWithItsFileAndLine) {
    const Outcome run = RunIn(kFixtures, {"--csv", "three-months.log"});
    EXPECT_EQ(run.err,
              "three-months.log:65: the duration contradicts the times (3600 seconds apart) in the record of line 55; "
              "it is skipped\n");
}

// Limits are per period: the exit status says whether any period shown passed one.
TEST(RunReport, ExitStatusOfLimitsReadFailuresAndWrongOptions) {
    // Status 0 means no limit was passed, 1 that a log could not be read, 2 that the options are
    // wrong, 3 that a limit was passed. A limit must be exceeded: January's 7200 seconds stay
    // within 2 hours but pass 1.99 hours, which is 7164 seconds. When one log is missing and a
    // limit of 1kB is given for the other, the read failure decides and the status is 1.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"three-months.log"}, 0},
        {{"--limit-data", "3GB", "three-months.log"}, 0},
        {{"--limit-data", "2147483658", "three-months.log"}, 0},  // exactly the largest month: not passed
        {{"--limit-data", "2147483657", "three-months.log"}, 3},
        {{"--limit-time", "2", "three-months.log"}, 0},  // January's two hours exactly
        {{"--limit-time", "1.99", "three-months.log"}, 3},
        {{"--limit-time", "1", "--since", "2024-03-01", "three-months.log"}, 0},
        {{"--daily", "--limit-time", "1", "three-months.log"}, 0},
        {{"--daily", "--limit-time", "0.5", "three-months.log"}, 3},
        {{"--sessions", "--limit-data", "1kB", "three-months.log"}, 3},
        {{"missing.log"}, 1},
        {{"--limit-data", "1kB", "missing.log", "three-months.log"}, 1},
        {{"--limit-data", "lots", "three-months.log"}, 2},
        {{"--billing-day", "32", "three-months.log"}, 2},
        {{"--since", "2024-02-30", "three-months.log"}, 2},
        {{"--since", "2024-03-01", "--until", "2024-02-01", "three-months.log"}, 2},
        {{"--chart", "chart.gif", "three-months.log"}, 2},
        {{"--csv", "--json", "three-months.log"}, 2},
        {{"--frobnicate", "three-months.log"}, 2},
        {{"--help"}, 0},
    };
    for (const auto& c : cases) {
        // The joined options serve the failure message alone; the run gets them as separate
        // arguments.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(RunIn(kFixtures, c.args).status, c.status);
    }
}

// The search needs each sentence unbroken, so wrapping the help text inside it would fail this
// test as well as rewording it.
TEST(RunReport, HelpSaysHowConnectionsAreSplitInBothLanguages) {
    report::ReportContext russian;
    russian.language = Language::Russian;
    const Outcome en = RunIn(kFixtures, {"--help"});
    const Outcome ru = RunIn(kFixtures, {"--help"}, russian);
    EXPECT_NE(en.out.find("each part takes the share of the bytes that its seconds are of the whole"),
              std::string::npos);
    EXPECT_NE(ru.out.find("получает долю байт, равную доле её секунд в целом"), std::string::npos);
}

// Stores log_file the way the monitor's preferences do, through its registry on the store file.
void StoreLogFile(const std::string& storeFolder, const std::string& path) {
    // Declared before the registry, as is the warnings stream, so both outlive the object that is
    // given them.
    linux_platform::LinkWatch links(linux_platform::LinkScanner(linux_platform::LinuxRoots{}, {}));
    std::ostringstream warnings;
    // Lives only inside this helper, so a later report run can learn the value through the store
    // folder and not from this object.
    linux_platform::LinuxRegistry registry(linux_platform::RegistryPaths{storeFolder, {}}, links, warnings);
    const RegistryKey key = RegistryKey::Create(registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    // A failed ASSERT leaves this helper, not the test that called it; the macro also requires the
    // function to return void.
    ASSERT_TRUE(key);
    SetText(registry, key.Get(), "log_file", path);
}

// The two logs differ in length, so the output tells which one was read.
TEST(RunReport, WithoutALogFileReadsTheOneTheSettingsName) {
    const test::TempTree tree;
    const std::string log = ReadFile(kFixtures + "/three-months.log");
    // Keeps the text before the second BEGIN LOGGING marker: starting at position 10, the search
    // cannot match a marker at the very beginning.
    tree.Write("work/Nubo15.log", log.substr(0, log.find("BEGIN LOGGING...", 10)));
    tree.Write("logs/dialup.log", log);
    report::ReportContext context;
    context.storeFolder = tree.Path("config/nubo");

    // No settings at all: the default name, in the working directory.
    Outcome run = RunIn(tree.Path("work"), {"--csv"}, context);
    EXPECT_EQ(run.status, 0);
    // The short log has one January connection of 3600 seconds, with 1000 + 5000 = 6000 bytes; the
    // full log has two hours in January. The line breaks at both ends make the search match a
    // whole row.
    EXPECT_NE(run.out.find("\n2024-01,2024-01-01,2024-01-31,,1,3600,1000,5000,6000,,,\n"), std::string::npos)
        << run.out;

    // A relative log_file is taken from the working directory, as the monitor takes it.
    StoreLogFile(context.storeFolder, "../logs/dialup.log");
    // The default log still lies in the working directory, so output equal to monthly.csv shows
    // that the setting takes precedence over it.
    run = RunIn(tree.Path("work"), {"--csv"}, context);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ReadFile(kFixtures + "/monthly.csv"));

    StoreLogFile(context.storeFolder, tree.Path("logs/none.log"));
    run = RunIn(tree.Path("work"), {"--csv"}, context);
    // The named log is missing while the default one could be read: the run fails instead of
    // falling back to it.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(tree.Path("logs/none.log") + ": No such file or directory"), std::string::npos) << run.err;
}

TEST(RunReport, ReadsStandardInputForADash) {
    std::istringstream in(ReadFile(kFixtures + "/three-months.log"));
    report::ReportContext context;
    // The context holds a pointer, so the stream has to live until RunReport has returned.
    context.standardInput = &in;
    const Outcome run = RunIn(kFixtures, {"--csv", "-"}, context);
    EXPECT_EQ(run.out, ReadFile(kFixtures + "/monthly.csv"));
}

TEST(RunReport, ShowWritesThePageOfTableAndChartAndOpensIt) {
    const test::TempTree tree;
    std::vector<std::string> opened;
    report::ReportContext context;
    context.pageFolder = tree.Root();
    // Takes the place of the desktop's opener: it notes the path and reports success.
    context.openPage = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    const Outcome run = RunIn(kFixtures, {"--show", "three-months.log"}, context);
    EXPECT_EQ(run.status, 0);
    // With --show the table goes into the page and standard output stays empty.
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(opened, std::vector<std::string>{tree.Path("nubo-report.html")});
    const std::string page = tree.Read("nubo-report.html");
    // The spaces are part of the check, as the page keeps the table's aligned columns.
    EXPECT_NE(page.find("2024-02            1      1:30:00  1.3 kB    7.0 kB   8.3 kB"), std::string::npos) << page;
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);

    // Started from the desktop, nothing shows standard error: the page tells what went wrong.
    opened.clear();
    EXPECT_EQ(RunIn(kFixtures, {"--show", "missing.log"}, context).status, 1);
    // The page must be opened even though the run failed with status 1.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(tree.Read("nubo-report.html").find("nubo-report: missing.log: No such file or directory"),
              std::string::npos);

    // When the page cannot be opened the status is 1, although the log itself was read without
    // trouble.
    context.openPage = [](const std::string&) { return false; };
    EXPECT_EQ(RunIn(kFixtures, {"--show", "three-months.log"}, context).status, 1);
}

}  // namespace
}  // namespace nubo
