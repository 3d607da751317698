// Pure rules behind the preferences: the interval labels and the templates of both languages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/Dialogs.h"
#include "settings/PrefsPage3.h"

namespace nubo {
namespace {

TEST(IntervalLabel, FormatsTenthsOfSecondsAndOnlyMinusOneAsNotAvailable) {
    struct Case {
        std::int32_t ms;
        const char* text;
    };
    const Case cases[] = {
        {300, "0.3 sec"},    {5000, "5.0 sec"}, {20000, "20.0 sec"}, {100, "0.1 sec"},    {0, "0.0 sec"},
        {30000, "30.0 sec"}, {-1, "N/A"},       {-2, "-0.0 sec"},    {-1000, "-1.0 sec"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntervalLabel(c.ms), c.text) << c.ms;
}

// The Russian copy of each template keeps the English one's controls, in order, with their kinds
// and states; only texts and some widths differ (and the Logging page's note sits higher).
TEST(DialogTemplates, RussianCopiesKeepTheControlsOfTheEnglishOnes) {
    for (int id : {100, 154, 155, 156, 157, 158}) {
        SCOPED_TRACE(id);
        const DialogTemplate* en = FindDialogTemplate(id, Language::English);
        const DialogTemplate* ru = FindDialogTemplate(id, Language::Russian);
        ASSERT_NE(en, nullptr);
        ASSERT_NE(ru, nullptr);
        EXPECT_EQ(en->id, id);
        EXPECT_EQ(ru->id, id);
        EXPECT_NE(std::string(en->caption), std::string(ru->caption));
        EXPECT_EQ(en->cx, ru->cx);
        EXPECT_EQ(en->cy, ru->cy);
        ASSERT_EQ(en->controls.size(), ru->controls.size());
        for (std::size_t i = 0; i < en->controls.size(); ++i) {
            const ControlTemplate& e = en->controls[i];
            const ControlTemplate& r = ru->controls[i];
            EXPECT_EQ(e.id, r.id) << i;
            EXPECT_EQ(e.kind, r.kind) << i;
            EXPECT_EQ(e.styles, r.styles) << i;
            EXPECT_EQ(e.x, r.x) << i;
            if (!(id == 158 && e.kind == ControlKind::Static && i + 1 == en->controls.size())) {
                EXPECT_EQ(e.y, r.y) << i;
            }
        }
    }
}

// Ids that the code reaches are unique within their template, so a click finds one control.
TEST(DialogTemplates, ControlIdsAreUniqueWithinEachTemplate) {
    for (int id : {100, 154, 155, 156, 157, 158}) {
        for (Language language : {Language::English, Language::Russian}) {
            const DialogTemplate* t = FindDialogTemplate(id, language);
            ASSERT_NE(t, nullptr);
            std::set<int> seen;
            for (const ControlTemplate& c : t->controls) {
                if (c.id != kNoId) {
                    EXPECT_TRUE(seen.insert(c.id).second) << id << " control " << c.id;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nubo
