/*
 * Checks the formatter that fills the conversions of the program's texts, and the string table it
 * serves. FormatString writes each argument by its own type, so a wrong letter or a missing
 * argument cannot misread memory as it could with printf. ConversionsOf gives the letters a text
 * expects, which lets the last test compare the two languages entry by entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "resources/Strings.h"
#include "ui/TextFormat.h"

namespace nubo {
namespace {

TEST(FormatString, FillsTheTableConversionsInOrder) {
    const std::string name = "Office";
    EXPECT_EQ(FormatString("Status: Connected to \"%s\" for %d sec.", name, 0),
              "Status: Connected to \"Office\" for 0 sec.");
    EXPECT_EQ(FormatString("Current: %s b (%d %%)", "1 024", std::int32_t{-7}), "Current: 1 024 b (-7 %)");
    EXPECT_EQ(FormatString("100%% (%s bps / %s b)", std::string("56 000"), std::string_view("7 000")),
              "100% (56 000 bps / 7 000 b)");
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3; the tie goes to the even
    // digit.
    EXPECT_EQ(FormatString("%.1f sec", 0.25), "0.2 sec");
    EXPECT_EQ(FormatString("%.1f sec", 2.0), "2.0 sec");
    // Above the signed 32-bit range, so %d must keep the argument's own type.
    EXPECT_EQ(FormatString("%d", std::uint32_t{4000000000u}), "4000000000");
    EXPECT_EQ(FormatString("%d", std::int64_t{-9000000000}), "-9000000000");
}

TEST(FormatString, NeverReadsAnArgumentAsWhatItIsNot) {
    // Despite its name, why holds the expected text.
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        // A single '%' followed by something that is no conversion stays as written.
        {FormatString("100% (Disconnected)"), "100% (Disconnected)"},
        {FormatString("50%x %"), "50%x %"},
        // Conversions past the last argument write nothing; extra arguments are left alone.
        {FormatString("a%sb%dc", "x"), "axbc"},
        {FormatString("plain", 1, "two"), "plain"},
        // Each argument is written as the kind it is, whatever letter takes it.
        {FormatString("%d|%s", "text", 12), "text|12"},
        {FormatString("%s", 1.5), "1.500000"},
        {FormatString("%s", static_cast<const char*>(nullptr)), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.why);
}

TEST(ConversionsOf, ListsTheLettersInOrderWithoutPercentSigns) {
    EXPECT_EQ(ConversionsOf("100%% (%s bps / %s b)"), "ss");
    EXPECT_EQ(ConversionsOf("Average: %s b (%d %%)"), "sd");
    EXPECT_EQ(ConversionsOf("%.1f sec"), "f");
    EXPECT_EQ(ConversionsOf("100% (Disconnected)"), "");
    EXPECT_EQ(ConversionsOf("%d then %s"), "ds");
}

TEST(StringTable, EnglishAndRussianEntriesTakeTheSameArgumentsInTheSameOrder) {
    int formatted = 0;
    // Ids without an entry must be empty in both languages, so a missing translation fails here.
    for (int id = 0; id < 1000; ++id) {
        const std::string_view english = LoadResourceString(id, Language::English);
        const std::string_view russian = LoadResourceString(id, Language::Russian);
        EXPECT_EQ(english.empty(), russian.empty()) << "entry " << id;
        EXPECT_EQ(ConversionsOf(english), ConversionsOf(russian)) << "entry " << id;
        // Counting guards against passing on an empty table, where all comparisons would hold.
        if (!ConversionsOf(english).empty()) ++formatted;
    }
    // 103, 104, 105, 107, 109, 110, 111, 112 and 128 take arguments.
    EXPECT_EQ(formatted, 9);
}

}  // namespace
}  // namespace nubo
