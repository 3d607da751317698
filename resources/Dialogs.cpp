#include "resources/Dialogs.h"

#include "resources/DialogTable.h"

namespace nubo {
namespace {

struct Pair {
    const DialogTemplate* english;
    const DialogTemplate* russian;
};

// A dialog in one language fills both places with the same template, so neither pointer is null.
const Pair kTemplates[] = {
    {&kMainDialogEnglish, &kMainDialogRussian},         {&kAboutDialogEnglish, &kAboutDialogRussian},
    {&kPrefsDialogEnglish, &kPrefsDialogRussian},       {&kGeneralPageEnglish, &kGeneralPageRussian},
    {&kAppearancePageEnglish, &kAppearancePageRussian}, {&kTimingsPageEnglish, &kTimingsPageRussian},
    {&kLoggingPageEnglish, &kLoggingPageRussian},       {&kColorPopupDialog, &kColorPopupDialog},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id, Language language) {
    for (const Pair& p : kTemplates) {
        // Only the English id is compared; both halves of a pair must therefore carry the same id.
        if (p.english->id == id) return language == Language::Russian ? p.russian : p.english;
    }
    return nullptr;
}

}  // namespace nubo
