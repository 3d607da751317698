/*
 * Gathers the platform interfaces behind one include and bundles them as plain references, so code
 * given a Platform calls the services without knowing which implementation stands behind them.
 */
#pragma once
// Every service the core reaches the world through, handed to the program's objects at start.
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"
#include "platform/DialogEvents.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/HostInfo.h"
#include "platform/HotKeys.h"
#include "platform/Launcher.h"
#include "platform/Menus.h"
#include "platform/MessageBox.h"
#include "platform/PerfData.h"
#include "platform/RasService.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/Surface.h"
#include "platform/SystemInfo.h"
#include "platform/Telephony.h"
#include "platform/Tray.h"
#include "platform/Window.h"

namespace nubo {

// The bundle owns nothing: each service must outlive it, and a copy refers to the same services.
// Being references, the members must all be bound at creation and cannot be rebound later.
struct Platform {
    Clock& clock;
    SystemInfo& system;
    DialogHost& dialogs;
    MessageBoxes& messageBoxes;
    CommonDialogs& commonDialogs;
    Registry& registry;
    RasService& ras;
    Sound& sound;
    Tray& tray;
    HotKeys& hotKeys;
    Menus& menus;
    Launcher& launcher;
    Help& help;
    HostInfo& host;
    Files& files;
    PdhLoader& pdh;
    TapiLoader& tapi;
    SurfaceFactory& surfaces;
};

}  // namespace nubo
