/*
 * Checks two small parsers of the start command: one takes the program's path out of the quoted
 * command line, the other recognises the switch that hides the window.
 */
#include <gtest/gtest.h>

#include "app/MonitorApp.h"

namespace nubo {
namespace {

struct PathCase {
    const char* commandLine;
    const char* exePath;
};

TEST(ExePathFromCommandLine, TakesTheTextUpToTheNextQuoteFromIndexOne) {
    const PathCase cases[] = {
        {"\"/usr/bin/nubo\" /hide", "/usr/bin/nubo"},
        {"\"/opt/my apps/nubo\"", "/opt/my apps/nubo"},
        {"\"/usr/bin/nubo\"", "/usr/bin/nubo"},
        {"/usr/bin/nubo /hide", ""},               // not quoted: no quote after index 0
        {"/usr/bin/nubo \"x\"", "usr/bin/nubo "},  // a later quote gives a wrong path
        {"", ""},
        {"\"", ""},
        {"\"\"", ""},
    };
    // The first character is skipped without being looked at, so an unquoted line with a later
    // quote loses its leading slash: the text from index 1 to the quote at 14 is returned.
    for (const PathCase& c : cases) {
        EXPECT_EQ(ExePathFromCommandLine(c.commandLine), c.exePath) << c.commandLine;
    }
}

TEST(IsHideSwitch, AcceptsOnlyTheExactSwitchInAnyCase) {
    for (const char* yes : {"/hide", "/HIDE", "/Hide", "/hIdE"}) EXPECT_TRUE(IsHideSwitch(yes)) << yes;
    // The whole text is compared, so a blank on either side is enough to refuse it.
    for (const char* no : {"", "/hide ", " /hide", "/hide x", "-hide", "/hid", "hide", "/hidee"}) {
        EXPECT_FALSE(IsHideSwitch(no)) << '"' << no << '"';
    }
}

}  // namespace
}  // namespace nubo
