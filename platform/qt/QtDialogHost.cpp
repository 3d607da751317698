/*
 * Runs a template's dialog in its own modal loop and records it on a stack for as long as it runs,
 * so that a dialog without a usable owner goes to the innermost one on screen. The window object
 * lives in DoModal's frame; the push and the pop there must stay paired, as the stack holds bare
 * pointers. Property sheets are handed to the window they belong to, which returns the pointer.
 */
#include "platform/qt/QtDialogHost.h"

#include "platform/qt/QtPropertySheet.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {

int QtDialogHost::DoModal(int templateId, Window* owner, DialogEvents& events) {
    const DialogTemplate* dialog = FindDialogTemplate(templateId, language_);
    if (dialog == nullptr) return -1;
    QtWindow* ownerWindow = dynamic_cast<QtWindow*>(owner);
    if (ownerWindow == nullptr) ownerWindow = OwnerWindow();
    QtWindow window(*dialog, events, ownerWindow);
    stack_.push_back(&window);
    events.OnInitDialog(window);
    // OnInitDialog may already have ended or destroyed the window, so both are checked before it
    // is shown.
    if (!window.Destroyed() && !window.Ended() && (dialog->styles & dialog_style::Visible) != 0) window.TryShow();
    window.RunModal();
    // An ended dialog, or a loop left because the application quits, still tears down through the dialog.
    if (!window.Destroyed()) {
        events.DestroyWindow();
        window.Destroy();
    }
    stack_.pop_back();
    return window.Ended() ? window.Result() : -1;
}

QtWindow* QtDialogHost::OwnerWindow() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (!(*it)->Destroyed() && !(*it)->Ended() && (*it)->IsVisible() && !(*it)->IsIconic()) return *it;
    }
    return nullptr;
}

PropertySheet* QtDialogHost::CreatePropertySheet(Window& parent, std::span<const SheetPage> pages) {
    auto* owner = dynamic_cast<QtWindow*>(&parent);
    if (owner == nullptr || owner->Destroyed()) return nullptr;
    return owner->AttachSheet(std::make_unique<QtPropertySheet>(*owner, pages, language_));
}

}  // namespace nubo::qt
