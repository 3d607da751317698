#pragma once
#include "platform/CommonDialogs.h"

namespace nubo::qt {

// Qt's file, colour and font dialogs; each runs its own event loop, so the timers go on.
class QtCommonDialogs : public CommonDialogs {
public:
    bool ChooseFile(Window* owner, const FileDialogRequest& request, std::string& path) override;
    bool ChooseColor(Window* owner, Rgb initial, Rgb& chosen) override;
    bool ChooseFont(Window* owner, const FontSpec& initial, FontSpec& chosen) override;
};

// "Wave files (*.wav)|*.wav|All files (*.*)|*.*" as Qt's "Wave files (*.wav);;All files (*.*)".
std::string QtFilterFrom(std::string_view filter);

}  // namespace nubo::qt
