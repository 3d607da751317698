#pragma once
// A simulated platform with one live window of the main template, for drawing tests that drive
// controls directly.
#include <sstream>

#include "app/ErrorReporter.h"
#include "platform/DialogEvents.h"
#include "platform/sim/SimPlatform.h"
#include "resources/Dialogs.h"

namespace nubo::test {

class QuietEvents : public DialogEvents {
public:
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
};

class QuietErrors : public ErrorReporter {
public:
    int ShowError(std::string_view, ErrorKind) override { return 1; }
};

struct DrawFixture {
    explicit DrawFixture(Rect screenRect = Rect{100, 100, 376, 378})
        : window(sim.world, *FindDialogTemplate(102, Language::English), events, screenRect) {}

    std::ostringstream trace;
    sim::SimPlatform sim{trace};
    QuietEvents events;
    sim::SimWindow window;
};

}  // namespace nubo::test
