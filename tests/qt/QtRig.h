#pragma once
// The real Qt window side joined with the simulated non-window services, and helpers that act
// from inside the modal runs.
#include <QApplication>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtWindow.h"
#include "platform/sim/SimRas.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimTelephonyData.h"
#include "platform/sim/SimTraffic.h"
#include "platform/sim/SimWorld.h"

namespace nubo::test {

struct QtRig {
    explicit QtRig(Language language = Language::English);
    Platform& Ports() { return ports; }
    // A REG_DWORD under the settings key.
    void SetSetting(const std::string& name, std::uint32_t value);
    // Runs the whole program; `during` runs once the main window's initialisation is over, then the
    // program exits unless `during` ended it already. Message boxes met before are answered OK and
    // kept in `messages`.
    void RunProgram(const std::function<void(qt::QtWindow&)>& during);
    std::string Trace() const { return trace.str(); }

    std::vector<std::string> messages;
    std::ostringstream trace;
    sim::SimWorld world;
    sim::SimSystemInfo system;
    sim::SimClock clock;
    sim::SimRegistry registry;
    sim::SimRas ras;
    sim::SimSound sound;
    sim::SimLauncher launcher;
    sim::SimHelp help;
    sim::SimHostInfo host;
    sim::SimFiles files;
    sim::SimTraffic traffic;
    sim::SimPdhLoader pdh;
    sim::SimTapiLoader tapi;
    qt::QtDesktop desktop;
    Platform ports;
};

// Runs `act` once, as soon as a dialog window other than `below` runs its own loop.
void WhenDialogRuns(qt::QtDialogHost& host, const qt::QtWindow* below, std::function<void(qt::QtWindow&)> act);
// Control `id` of `window` in client pixels, whether the window draws it or it is a widget.
QRect ControlRect(qt::QtWindow& window, int id);
// A left click in the middle of control `id`, where the user's mouse would give it.
void ClickControl(qt::QtWindow& window, int id);
// Runs the event loop for `ms` milliseconds.
void Pump(int ms);
// Runs the event loop until `done` holds or `ms` milliseconds pass; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int ms);

}  // namespace nubo::test
