#pragma once
// What every page of the preferences shares: it works on copies of settings in its fields, and
// saves its controls into them when it stops being the active page and when its window goes. A page
// whose window never existed keeps exactly the values copied in.
#include "app/ErrorReporter.h"
#include "controls/XPButton.h"
#include "platform/DialogEvents.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace nubo {

class CPrefsPage : public DialogEvents {
public:
    CPrefsPage(Platform& platform, ErrorReporter& errors) : platform_(platform), errors_(errors) {}
    CPrefsPage(const CPrefsPage&) = delete;
    CPrefsPage& operator=(const CPrefsPage&) = delete;

    // The standard page initialisation: the controls take the fields.
    bool OnInitDialog(Window& window) override {
        window_ = &window;
        LoadControls();
        return true;
    }
    bool OnKillActive() override {
        SaveControls();
        return true;
    }
    void OnDestroy() override {
        SaveControls();
        window_ = nullptr;
    }
    void DestroyWindow() override {}

    // The page's window, or nullptr before its first activation and after its destruction.
    Window* window() const { return window_; }

protected:
    // The data exchange: fields into controls, and controls into fields.
    virtual void LoadControls() = 0;
    virtual void SaveControls() = 0;

    Controls& Items() const { return window_->Items(); }
    // Binds push button `id` of the page to a themed button member.
    void Bind(CXPButton& button, int id) { button.Attach(Items(), id, platform_.surfaces); }
    static int Flag(int check) { return check != 0 ? 1 : 0; }

    Platform& platform_;
    ErrorReporter& errors_;
    Window* window_ = nullptr;
};

}  // namespace nubo
