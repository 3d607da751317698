#pragma once
// The templates each dialog's file defines; Dialogs.cpp lists them.
#include "resources/Dialogs.h"

namespace nubo {

extern const DialogTemplate kMainDialogEnglish;
extern const DialogTemplate kMainDialogRussian;
extern const DialogTemplate kColorPopupDialog;

}  // namespace nubo
