#pragma once
#include <vector>

#include "platform/DialogEvents.h"
#include "resources/Language.h"

namespace nubo::qt {

class QtWindow;

// Runs dialogs from the templates as real windows, each in its own event loop.
class QtDialogHost : public DialogHost {
public:
    explicit QtDialogHost(Language language) : language_(language) {}
    int DoModal(int templateId, Window* owner, DialogEvents& events) override;
    PropertySheet* CreatePropertySheet(Window& parent, std::span<const SheetPage> pages) override;
    // The innermost running dialog, or none.
    QtWindow* TopWindow() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The window a dialog or message box opened without a named owner belongs to: the innermost
    // running dialog that is shown, or none.
    QtWindow* OwnerWindow() const;
    // How many dialogs run, the main window included.
    std::size_t Depth() const { return stack_.size(); }

private:
    Language language_;
    std::vector<QtWindow*> stack_;
};

}  // namespace nubo::qt
