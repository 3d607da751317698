// Program starts, help, system information and files of the Linux services.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/WinTypes.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/LinuxSystem.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

using Argv = std::vector<std::string>;

// The words of a matching row are replaced by its program, and the words left over follow as
// separate arguments. A connection name with quotes, blanks or a semicolon therefore arrives as
// one unchanged argument. The first word matches in any letter case.
TEST(LinuxTools, WindowsToolNamesBecomeLinuxPrograms) {
    const ToolTable table = ToolTable::BuiltIn();
    struct Case {
        Argv request;
        // Empty when no row matches: the control row for modem.cpl does not cover desk.cpl.
        std::optional<Argv> run;
    };
    const Case cases[] = {
        {{"rasphone", "-d", "My ISP \"fast\" $(reboot)"}, Argv{"pon", "My ISP \"fast\" $(reboot)"}},
        {{"rundll", "rnaui.dll,RnaDial", "work; rm -rf ~"}, Argv{"pon", "work; rm -rf ~"}},
        {{"dialer"}, Argv{"pon"}},
        {{"iexplore"}, Argv{"xdg-open", "about:blank"}},
        {{"msimn"}, Argv{"xdg-email"}},
        {{"telnet"}, Argv{"x-terminal-emulator", "-e", "telnet"}},
        {{"netstat1.bat", "-a"}, Argv{"x-terminal-emulator", "-e", "watch", "-x", "ss", "-a"}},
        {{"NETSTAT1.BAT", "-r"}, Argv{"x-terminal-emulator", "-e", "watch", "-x", "ip", "route"}},
        {{"control", "modem.cpl"}, Argv{"nm-connection-editor"}},
        {{"control", "desk.cpl"}, std::nullopt},
        {{"notepad"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The empty request has no first word to print, so the message must not index it.
        EXPECT_EQ(table.Translate(c.request), c.run) << (c.request.empty() ? "" : c.request[0]);
    }
}

// A row is words, an equals sign and words; quotes keep blanks inside one word, and # starts a
// comment. An empty right side switches the tool off, as for iexplore.
TEST(LinuxTools, TheUsersFileReplacesAddsAndSwitchesOff) {
    ToolTable table = ToolTable::BuiltIn();
    std::vector<int> errors;
    table.AddRows(
        "# my tools\n"
        "rasphone -d = /usr/local/bin/dial \"--peer name\"\n"
        "iexplore =\n"
        "hypertrm = \"my term\" -x  # comment\n"
        "winword = libreoffice --writer\n"
        "broken line\n"
        "\"unclosed = x\n"
        "= nothing on the left\n",
        &errors);
    // Line numbers count from 1 and include the comment line. A bad line is reported and skipped,
    // while the good rows before it still take effect.
    EXPECT_EQ(errors, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(table.Translate({"rasphone", "-d", "isp"}), (Argv{"/usr/local/bin/dial", "--peer name", "isp"}));
    EXPECT_EQ(table.Translate({"iexplore"}), std::nullopt);
    EXPECT_EQ(table.Translate({"hypertrm"}), (Argv{"my term", "-x"}));
    EXPECT_EQ(table.Translate({"winword"}), (Argv{"libreoffice", "--writer"}));
    // Rows the user's text does not name keep their built-in meaning.
    EXPECT_EQ(table.Translate({"msimn"}), Argv{"xdg-email"});

    // A left side in another letter case is the same row; words are never run together.
    const std::size_t rows = table.Rows().size();
    table.AddRows("RASPHONE -D = other\n\"a b\" = spaced\na b = two\nab = one\n\"a\" b = two-again\n");
    // Five lines add three rows: the first replaces the rasphone row, and the last, with quotes
    // around a single word, is the same two words as the third. The later row wins, hence
    // two-again.
    EXPECT_EQ(table.Rows().size(), rows + 3);
    EXPECT_EQ(table.Translate({"rasphone", "-d", "isp"}), (Argv{"other", "isp"}));
    EXPECT_EQ(table.Translate({"a b"}), Argv{"spaced"});
    EXPECT_EQ(table.Translate({"a", "b"}), Argv{"two-again"});
    EXPECT_EQ(table.Translate({"ab"}), Argv{"one"});
}

TEST(LinuxTools, StartsProgramsWithoutAShell) {
    test::TempTree tree;
    // A shell would split this name at the semicolon and create a file called touched, which the
    // last check rules out.
    const std::string marker = tree.Path("touched; echo");
    ToolTable table;
    table.AddRows("maker = touch\nnothing = /nonexistent/program\n");
    LinuxLauncher launcher(std::move(table));
    EXPECT_TRUE(launcher.Start(LaunchRequest{"maker " + marker, {"maker", marker}, SW_SHOWNORMAL}));
    // The row exists but its program does not, so a failed start must come back to the caller and
    // not be lost in the new process.
    EXPECT_FALSE(launcher.Start(LaunchRequest{"nothing", {"nothing"}, SW_SHOWNORMAL}));
    EXPECT_FALSE(launcher.Start(LaunchRequest{"unknown", {"unknown"}, SW_SHOWNORMAL}));
    // Start returns without waiting for the program to finish, so the file may come later; the
    // loop waits up to 200 x 10 ms, or two seconds.
    for (int i = 0; i < 200 && !tree.Exists("touched; echo"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The whole argument, blank and semicolon included, was one file name.
    EXPECT_TRUE(tree.Exists("touched; echo"));
    EXPECT_FALSE(tree.Exists("touched"));
}

// The language is the outer choice and the folder order the inner one: all folders are tried for
// the user's language before English is tried. The help file is matched by its name without the
// folder and in any letter case; another name, or no guide at all, gives an empty path.
TEST(LinuxHelp, TheHelpFileOpensTheGuideInTheUsersLanguageFromTheFirstFolderHoldingIt) {
    test::TempTree tree;
    // An installed package holds both languages, a build tree's copy only English, one folder nothing.
    tree.Write("usr/share/doc/nubo/guide/en/index.html", "en");
    tree.Write("usr/share/doc/nubo/guide/ru/index.html", "ru");
    tree.Write("src/docs/guide/en/index.html", "en");
    const std::string installed = tree.Path("usr/share/doc/nubo/guide");
    const std::string source = tree.Path("src/docs/guide");
    const std::string empty = tree.Path("nothing");
    struct Case {
        std::string_view helpFile;
        std::vector<std::string> folders;
        Language language;
        std::string page;
    };
    const Case cases[] = {
        {"%systemroot%\\help\\nubo.chm", {installed, source}, Language::English, installed + "/en/index.html"},
        {"%systemroot%\\help\\nubo.chm", {installed, source}, Language::Russian, installed + "/ru/index.html"},
        {"NUBO.CHM", {empty, source, installed}, Language::English, source + "/en/index.html"},
        // The language's guide wins over an earlier folder that has only the other one.
        {"nubo.chm", {source, installed}, Language::Russian, installed + "/ru/index.html"},
        // Without a Russian guide anywhere, the English one opens.
        {"nubo.chm", {empty, source}, Language::Russian, source + "/en/index.html"},
        {"%systemroot%\\help\\other.chm", {installed}, Language::English, ""},
        {"nubo.chm", {empty, ""}, Language::English, ""},
    };
    for (const Case& c : cases) {
        // The message reads the first folder, so a case must list at least one.
        EXPECT_EQ(GuideFor(c.helpFile, c.folders, c.language), c.page) << c.helpFile << " " << c.folders.front();
    }
}

TEST(LinuxHelp, TheGuideIsLookedForBesideTheProgramThenWhereItWasBuiltForThenInTheSources) {
    EXPECT_EQ(GuideFolders("", "/opt/nubo/bin/nubo", "/usr/share/doc/nubo/guide", "/src/docs/guide"),
              (std::vector<std::string>{"/opt/nubo/bin/../share/doc/nubo/guide", "/usr/share/doc/nubo/guide",
                                        "/src/docs/guide"}));
    // A folder given as the first argument replaces the whole list instead of going in front of
    // it.
    EXPECT_EQ(GuideFolders("/mine", "/opt/nubo/bin/nubo", "/usr/share/doc/nubo/guide", "/src/docs/guide"),
              (std::vector<std::string>{"/mine"}));
    // A program path without a folder part gives nothing to look beside, so that entry is left
    // out.
    EXPECT_EQ(GuideFolders("", "nubo", "/usr/share/doc/nubo/guide", "/src/docs/guide"),
              (std::vector<std::string>{"/usr/share/doc/nubo/guide", "/src/docs/guide"}));
}

TEST(LinuxSystem, CommandLineTitleFamilyAndLanguage) {
    LinuxSystemInfo nt("/opt/my apps/nubo", {"/hide", "x"}, false);
    // The program's path is quoted even without blanks, which is the form ExePathFromCommandLine
    // needs to find where it ends.
    EXPECT_EQ(nt.CommandLine(), "\"/opt/my apps/nubo\" /hide x");
    EXPECT_EQ(nt.Arguments(), "/hide x");
    EXPECT_EQ(nt.ApplicationTitle(), "nubo");
    EXPECT_EQ(nt.PlatformId(), VER_PLATFORM_WIN32_NT);
    LinuxSystemInfo consumer("/usr/bin/nubo.bin", {}, true);
    // The blank after the closing quote stays even when no arguments follow.
    EXPECT_EQ(consumer.CommandLine(), "\"/usr/bin/nubo.bin\" ");
    EXPECT_EQ(consumer.Arguments(), "");
    EXPECT_EQ(consumer.ApplicationTitle(), "nubo");
    EXPECT_EQ(consumer.PlatformId(), VER_PLATFORM_WIN32_WINDOWS);

    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language language;
    };
    // The values are asked in the order all, messages, lang, and the first that is neither null
    // nor empty decides. So C in the first hides a Russian lang, while an empty first value passes
    // the choice on to messages. With nothing set the language is English.
    for (const Case& c :
         {Case{nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
          Case{"C", nullptr, "ru_RU.UTF-8", Language::English},
          Case{"", "ru_UA.UTF-8", "en_GB.UTF-8", Language::Russian}, Case{nullptr, nullptr, nullptr, Language::English},
          Case{"russian", nullptr, nullptr, Language::Russian}}) {
        EXPECT_EQ(LanguageFromLocale(c.all, c.messages, c.lang), c.language);
    }
}

TEST(LinuxFiles, AppendTruncateAndTheSystemsErrorText) {
    test::TempTree tree;
    LinuxFiles files;
    FileError error;
    const std::string log = tree.Path("Nubo15.log");
    {
        auto file = files.OpenForAppend(log, error);
        ASSERT_NE(file, nullptr);
        // Append and Truncate return an error or nothing, so false means success here.
        EXPECT_FALSE(file->Append("one\r\n"));
    }
    {
        // Opening again must keep the earlier text: 5 bytes and then 100000 more give the 100005
        // checked below.
        auto file = files.OpenForAppend(log, error);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(file->Append(std::string(100000, 'x')));
    }
    EXPECT_EQ(files.ReadText(log, 1 << 20)->size(), 100005u);
    EXPECT_EQ(files.ReadText(log, 1 << 20)->substr(0, 5), "one\r\n");
    EXPECT_EQ(files.ReadText(log, 3), "one");  // a read stops at its bound
    EXPECT_FALSE(files.Truncate(log));
    EXPECT_EQ(files.ReadText(log, 1 << 20), "");

    // Missing folders are not created; the caller gets a null file and the reason in error.
    EXPECT_EQ(files.OpenForAppend(tree.Path("no/such/folder/log"), error), nullptr);
    EXPECT_EQ(error.text, "No such file or directory");
    const auto truncated = files.Truncate(tree.Path("no/such/folder/log"));
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->text, "No such file or directory");
    EXPECT_EQ(files.ReadText(tree.Path("missing"), 100), std::nullopt);

    // A file size limit makes the write fail, in the system's words.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit applies to a whole process and its hard value cannot simply be raised again, so it
    // is set in a child. SIGXFSZ is ignored there because it would otherwise end the child before
    // the write could return an error.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Four bytes are fewer than the six of the record, so it cannot be written whole.
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto small = files.OpenForAppend(tree.Path("small.log"), error);
        const auto failed = small != nullptr ? small->Append("record") : std::nullopt;
        ::_exit(failed && failed->text == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Expectations that fail in the child are not seen here, so its verdict travels as the exit
    // status; a child ended by a signal fails as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace nubo::linux_platform
