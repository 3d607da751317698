/*
 * Declares the templates that the dialog sources define, so that the lookup table can take their
 * addresses. A const object at namespace scope is local to its source unless declared extern
 * first, so each defining source has to include this header.
 */
#pragma once
// The templates each dialog's file defines; Dialogs.cpp lists them.
#include "resources/Dialogs.h"

namespace nubo {

extern const DialogTemplate kMainDialogEnglish;
extern const DialogTemplate kMainDialogRussian;
extern const DialogTemplate kAboutDialogEnglish;
extern const DialogTemplate kAboutDialogRussian;
extern const DialogTemplate kPrefsDialogEnglish;
extern const DialogTemplate kPrefsDialogRussian;
extern const DialogTemplate kGeneralPageEnglish;
extern const DialogTemplate kGeneralPageRussian;
extern const DialogTemplate kAppearancePageEnglish;
extern const DialogTemplate kAppearancePageRussian;
extern const DialogTemplate kTimingsPageEnglish;
extern const DialogTemplate kTimingsPageRussian;
extern const DialogTemplate kLoggingPageEnglish;
extern const DialogTemplate kLoggingPageRussian;

extern const DialogTemplate kColorPopupDialog;

}  // namespace nubo
