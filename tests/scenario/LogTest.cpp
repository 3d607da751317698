// The connection log as the running program writes it: at the disconnect of a connection that was
// seen up, appended, never touched when logging is off, and a failure that the user is told of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ErrorReporter.h"
#include "platform/sim/SimWorld.h"
#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;
using test::ScenarioResult;

// Undoes the trace's C escapes.
std::string Unquote(std::string_view quoted) {
    std::string out;
    // Starts after the opening quote and stops before the closing one, so neither reaches the
    // result.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        // A backslash counts as an escape only if another character lies between it and the
        // closing quote.
        if (c == '\\' && i + 2 < quoted.size()) {
            const char e = quoted[++i];
            if (e == 'n') {
                c = '\n';
            } else if (e == 'r') {
                c = '\r';
            } else if (e == 't') {
                c = '\t';
            } else if (e == 'x') {
                // Takes exactly two hex digits, so `\x41B` gives `A` followed by a plain `B`; the
                // index then moves past both digits.
                c = static_cast<char>(std::stoi(std::string(quoted.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                // What remains stands for itself, such as an escaped quote or backslash.
                c = e;
            }
        }
        out += c;
    }
    return out;
}

// What the last `cat PATH` of the script showed; "missing" stays as it is.
std::string FileText(const ScenarioResult& result, std::string_view path) {
    // The path is quoted as in the trace and closed by a space, so a longer path that merely
    // begins the same does not match.
    const std::string marker = " file " + sim::Quote(path) + " ";
    // Searches from the end, so that a later `cat` of the same path wins over an earlier one.
    for (auto it = result.lines.rbegin(); it != result.lines.rend(); ++it) {
        const std::size_t at = it->find(marker);
        if (at == std::string::npos) continue;
        const std::string rest = it->substr(at + marker.size());
        return rest == "missing" ? rest : Unquote(rest);
    }
    // Records the failure without ending the test; the empty result lets the caller's own checks
    // run on.
    ADD_FAILURE() << "no cat of " << path << " in\n" << result.Text();
    return {};
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // `from` stands just after the last CR LF found. For "a\r\nb\r\n" it goes 0, 3, 6 and ends at
    // the text's size; an empty text gives no lines at all.
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    // Catches a record that was cut off, or a line ended by LF alone, which would otherwise be
    // dropped unnoticed.
    EXPECT_EQ(from, text.size()) << "text after the last CR LF";
    return lines;
}

// One connection of Office on "Modem A": seen connected at 3000 ms, seen gone at 6000 ms.
const char* kOneConnection = R"(
link add Office "Modem A"
start
at 2000
link state Office connected
at 5000
link state Office gone
at 6500
)";

// `setup` runs before the program starts, so registry values, files and failures are in place by
// then; `tail` runs at 6500 ms, after the disconnect has been seen.
std::string Script(std::string_view setup, std::string_view tail = "cat Nubo15.log\n") {
    return std::string(setup) + kOneConnection + std::string(tail);
}

TEST(ConnectionLog, RecordOfTheConnectionThatEnded) {
    // The wall clock is set so that the connection runs from 14:05:09 to 15:10:41.
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
reg sound_on_disconnect dword 1
link add Office "Modem A"
start
at 2000
clock 2002-12-17 14:05:08
link state Office connected
at 5000
clock 2002-12-17 15:10:40
link state Office gone
at 6500
cat Nubo15.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string text = FileText(r, "Nubo15.log");
    const std::vector<std::string> lines = CrLfLines(text);
    ASSERT_EQ(lines.size(), 18u) << text;
    // The indices left out (12, 14 and 16) hold the totals, the peaks and the speed. The times are
    // those at which the change was seen, one second after the clock was set: 14:05:08 becomes
    // 14:05:09. From there to 15:10:41 is 1 h 5 min 32 s, or 3600 + 300 + 32 = 3932 seconds.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "BEGIN LOGGING..."},
        {1, "ISP name:"},
        {2, "Office"},
        {3, "Device used:"},
        {4, "Modem A"},
        {5, "Connected at:"},
        {6, "17 12 2002 2 14 05 09"},
        {7, "DisConnected at:"},
        {8, "17 12 2002 2 15 10 41"},
        {9, "Difference (sec.):"},
        {10, "3932"},
        {11, "Bytes sent / received (total):"},
        {13, "Send / receive peaks:"},
        {15, "Connect speed:"},
        {17, "END LOGGING..."},
    };
    for (const auto& [index, line] : expected) EXPECT_EQ(lines[index], line) << "line " << index + 1;

    // One write of the whole record, after the timers stop and before the display and the sound.
    const std::string append = "6000 file append \"Nubo15.log\" " + std::to_string(text.size());
    EXPECT_EQ(r.With("file append").size(), 1u);
    EXPECT_TRUE(InOrder(
        r, {"6000 timer 88 off", append, "6000 text 1019 \"Receiving data: N/A\"", "6000 sound \"DisConnect.wav\""}));
}

TEST(ConnectionLog, SecondConnectionAppendsDirectlyAfterTheFirst) {
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
reg log_file sz "logs/dialup.log"
file logs/dialup.log "kept line\r\n"
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
link state Office gone
at 6000
link add Home "Modem B"
at 7000
link state Home connected
at 9000
link state Home gone
at 10500
cat logs/dialup.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = CrLfLines(FileText(r, "logs/dialup.log"));
    // The line that was there before, then two records of 18 lines. The first record starts at
    // index 1 and the second at 19, with no blank line between them.
    ASSERT_EQ(lines.size(), 1u + 18u + 18u);
    EXPECT_EQ(lines[0], "kept line");
    EXPECT_EQ(lines[1], "BEGIN LOGGING...");
    EXPECT_EQ(lines[3], "Office");
    EXPECT_EQ(lines[5], "Modem A");
    EXPECT_EQ(lines[18], "END LOGGING...");
    EXPECT_EQ(lines[19], "BEGIN LOGGING...");
    EXPECT_EQ(lines[21], "Home");
    EXPECT_EQ(lines[23], "Modem B");
    EXPECT_EQ(lines[36], "END LOGGING...");
    EXPECT_EQ(r.With("file append \"logs/dialup.log\"").size(), 2u);
}

// The clock reads 23:59:56 at 0 ms, so the two sightings at 3000 and 7000 ms fall on either side
// of the new year. The difference must still be 4 seconds, which it would not be if only the times
// of day were subtracted.
TEST(ConnectionLog, ConnectionAcrossMidnight) {
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
clock 2002-12-31 23:59:56
link add Office "Modem A"
start
at 2000
link state Office connected
at 6000
link state Office gone
at 7500
cat Nubo15.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = CrLfLines(FileText(r, "Nubo15.log"));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[6], "31 12 2002 2 23 59 59");  // seen up at 3000 ms
    EXPECT_EQ(lines[8], "01 01 2003 3 00 00 03");  // seen gone at 7000 ms
    EXPECT_EQ(lines[10], "4");
}

TEST(ConnectionLog, NothingIsWrittenWithoutALoggedDisconnect) {
    struct Case {
        const char* name;
        std::string script;
        // Null where the script has no `cat`, because the program has ended before one could run.
        const char* file;  // what `cat` shows afterwards
    };
    const Case cases[] = {
        {"logging off, no file", Script(""), "missing"},
        {"logging off, file kept", Script("file Nubo15.log \"old\"\n"), "old"},
        {"never connected", R"(
reg advanced_log dword 1
link add Office "Modem A"
start
at 3000
link state Office gone
at 5000
cat Nubo15.log
)",
         "missing"},
        {"exit while connected", R"(
reg advanced_log dword 1
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
command 999
)",
         nullptr},
    };
    // The two `Script` cases never turn on advanced_log, and the other two turn it on but never
    // see a connection end. Neither an append nor a message may follow in any of them.
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(c.script);
        ASSERT_EQ(r.status, 0) << c.name << r.errors;
        EXPECT_TRUE(r.With("file append").empty()) << c.name << "\n" << r.Text();
        EXPECT_TRUE(r.With("msgbox").empty()) << c.name;
        if (c.file != nullptr) {
            EXPECT_EQ(FileText(r, "Nubo15.log"), c.file) << c.name;
        }
    }
}

TEST(ConnectionLog, FileThatCannotBeWrittenIsReportedAndTheDisconnectGoesOn) {
    struct Case {
        const char* name;
        const char* setup;
        const char* path;
        const char* systemText;
        // "missing" means that no file was created, while an empty string means that the file was
        // opened and created but holds nothing.
        const char* fileAfter;  // the log's content afterwards
    };
    const Case cases[] = {
        {"cannot open", "fail log-open\n", "Nubo15.log", "Permission denied", "missing"},
        {"empty path", "reg log_file sz \"\"\n", "", "No such file or directory", "missing"},
        {"read-only file", "readonly Nubo15.log \"old\\r\\n\"\n", "Nubo15.log", "Permission denied", "old\r\n"},
        {"full disk", "fail log-write\n", "Nubo15.log", "No space left on device", ""},
        // A write that stops half-way is cut back: no half record stays behind.
        {"short write", "fail log-short\n", "Nubo15.log", "No space left on device", ""},
        {"short write after a record", "file Nubo15.log \"old\\r\\n\"\nfail log-short\n", "Nubo15.log",
         "No space left on device", "old\r\n"},
    };
    for (const Case& c : cases) {
        // The case's own line comes last, after logging and the sound are switched on, so each
        // failure meets the same otherwise normal disconnect.
        const std::string setup = std::string("reg advanced_log dword 1\nreg sound_on_disconnect dword 1\n") + c.setup;
        // The path is quoted so that the empty one still reaches `cat` as an argument.
        const ScenarioResult r = RunScript(Script(setup, "cat " + sim::Quote(c.path) + "\n"));
        ASSERT_EQ(r.status, 0) << c.name << r.errors;

        const std::string message = "Sorry, Nubo can't write to the log file " + std::string(c.path) + ":\n" +
                                    c.systemText + "\n\nTech support: " + std::string(SupportAddress());
        // The opening quote in the pattern keeps the "msgbox closed" line out of the count.
        EXPECT_EQ(r.With("msgbox \"").size(), 1u) << c.name;
        // The message is closed before the lines are reset and the sound is played: a failed log
        // delays the rest of the disconnect but does not cancel it.
        EXPECT_TRUE(InOrder(r, {"6000 msgbox \"nubo-sim\" " + sim::Quote(message), "6000 msgbox closed ok",
                                "6000 text 1005 \"100% (Disconnected)\"", "6000 text 1019 \"Receiving data: N/A\"",
                                "6000 sound \"DisConnect.wav\""}))
            << c.name;

        EXPECT_EQ(FileText(r, c.path), c.fileAfter) << c.name;
    }
}

// The link is first set to disconnected, not gone, so that the same entry can connect again once
// the failure is lifted. The first record is lost as a whole.
TEST(ConnectionLog, ARecordAfterAHalfWrittenOneStartsOnALineOfItsOwn) {
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
file Nubo15.log "old\r\n"
fail log-short
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
link state Office disconnected
at 6000
fail log-short off
link state Office connected
at 8000
link state Office gone
at 9500
cat Nubo15.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.With("msgbox \"").size(), 1u);
    const std::vector<std::string> lines = CrLfLines(FileText(r, "Nubo15.log"));
    // One old line and one record of 18. Any remnant of the failed write would add a line or spoil
    // the text of the next one.
    ASSERT_EQ(lines.size(), 19u) << r.Text();
    EXPECT_EQ(lines[0], "old");
    EXPECT_EQ(lines[1], "BEGIN LOGGING...");
    EXPECT_EQ(lines[18], "END LOGGING...");
    // The second connection's record, whole: seen up at 7 s and gone at 9 s.
    EXPECT_EQ(lines[10], "Difference (sec.):");
    EXPECT_EQ(lines[11], "2");
}

TEST(ConnectionLog, LoggingWorksAgainOnceTheFileCanBeWritten) {
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
fail log-open
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
link state Office disconnected
at 6000
fail log-open off
link state Office connected
at 8000
link state Office gone
at 9500
cat Nubo15.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.With("msgbox \"").size(), 1u);
    // Just one record: the one that could not be written at 5000 ms is not made up for later.
    EXPECT_EQ(CrLfLines(FileText(r, "Nubo15.log")).size(), 18u);
}

// Command 203 suspends the program and, sent again, resumes it. The link goes during the
// suspension, when nobody looks, so the record is due only at the first check after the resume at
// 8000 ms.
TEST(ConnectionLog, RecordWaitsForTheDisconnectSeenAfterAResume) {
    const ScenarioResult r = RunScript(R"(
reg advanced_log dword 1
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
command 203
link state Office gone
at 8000
command 203
at 10000
cat Nubo15.log
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> appends = r.With("file append");
    ASSERT_EQ(appends.size(), 1u) << r.Text();
    // Asks whether the line starts with this time: rfind from position 0 can only match there.
    EXPECT_EQ(appends[0].rfind("9000 ", 0), 0u) << appends[0];
    EXPECT_EQ(CrLfLines(FileText(r, "Nubo15.log")).size(), 18u);
}

}  // namespace
}  // namespace nubo
