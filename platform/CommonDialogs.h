#pragma once
// The system's common dialogs: choosing a file, a colour, a font. Each runs modally (timer ticks go
// on meanwhile) and returns false when the user cancels.
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Geometry.h"

namespace nubo {

class Window;

struct FileDialogRequest {
    bool open = true;              // open an existing file, or name one to save
    std::string filter;            // "Wave files (*.wav)|*.wav|All files (*.*)|*.*"
    std::string defaultExtension;  // without the dot
    std::string initialPath;
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    virtual bool ChooseFile(Window* owner, const FileDialogRequest& request, std::string& path) = 0;
    virtual bool ChooseColor(Window* owner, Rgb initial, Rgb& chosen) = 0;
    virtual bool ChooseFont(Window* owner, const FontSpec& initial, FontSpec& chosen) = 0;
};

}  // namespace nubo
