/*
 * Builds the simulated services and desktop parts around one SimWorld and joins them into the
 * Platform that Ports() returns. Scenario commands change the public members directly, and code
 * using the ports then meets the changed state through the same objects. Modal dialogs are driven
 * by the world's script steps in place of a user.
 */
#pragma once
// The whole simulated platform: every port, sharing one world.
#include <memory>
#include <vector>

#include "platform/Compose.h"
#include "platform/Platform.h"
#include "platform/draw/PixelSurface.h"
#include "platform/sim/SimRas.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimTelephonyData.h"
#include "platform/sim/SimTraffic.h"
#include "platform/sim/SimWindow.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {

class SimDialogHost : public DialogHost {
public:
    explicit SimDialogHost(SimWorld& world) : world_(world) {}
    // Returns -1 when the template is missing, or when the script runs out before the dialog has
    // ended.
    int DoModal(int templateId, Window* owner, DialogEvents& events) override;
    PropertySheet* CreatePropertySheet(Window& parent, std::span<const SheetPage> pages) override;
    Language language = Language::English;

private:
    SimWorld& world_;
};

class SimPlatform {
public:
    explicit SimPlatform(std::ostream& trace);
    // Not copyable, because ports_ is built from pointers to this object's own members.
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    Platform& Ports() { return ports_; }
    ServiceSet ServiceHalf() {
        return ServiceSet{&clock, &system, &registry, &ras, &sound, &launcher, &help, &host, &files, &pdh, &tapi};
    }
    DesktopSet DesktopHalf() {
        return DesktopSet{&dialogs, &messageBoxes, &commonDialogs, &tray, &hotKeys, &menus, &surfaces};
    }

    // Members are constructed in declaration order: world comes first because the others are given
    // it, and traffic must follow registry and ras.
    SimWorld world;
    SimSystemInfo system;
    SimClock clock;
    SimDialogHost dialogs;
    SimMessageBoxes messageBoxes;
    SimCommonDialogs commonDialogs;
    SimRegistry registry;
    SimRas ras;
    SimSound sound;
    SimTray tray;
    SimHotKeys hotKeys;
    SimMenus menus;
    SimLauncher launcher;
    SimHelp help;
    SimHostInfo host;
    SimFiles files;
    SimTraffic traffic;
    SimPdhLoader pdh;
    SimTapiLoader tapi;
    draw::PixelSurfaceFactory surfaces;

private:
    Platform ports_;
};

}  // namespace nubo::sim
