#pragma once
// The one way a Platform comes together: a services half (the machine and its services) joined
// with a desktop half (windows and what belongs to them). A test swaps one service by changing one
// pointer of a half before the join.
#include "platform/Platform.h"

namespace nubo {

struct ServiceSet {
    Clock* clock;
    SystemInfo* system;
    Registry* registry;
    RasService* ras;
    Sound* sound;
    Launcher* launcher;
    Help* help;
    HostInfo* host;
    Files* files;
    PdhLoader* pdh;
    TapiLoader* tapi;
};

struct DesktopSet {
    DialogHost* dialogs;
    MessageBoxes* messageBoxes;
    CommonDialogs* commonDialogs;
    Tray* tray;
    HotKeys* hotKeys;
    Menus* menus;
    SurfaceFactory* surfaces;
};

inline Platform JoinPlatform(const ServiceSet& s, const DesktopSet& d) {
    return Platform{*s.clock, *s.system, *d.dialogs, *d.messageBoxes, *d.commonDialogs, *s.registry,
                    *s.ras,   *s.sound,  *d.tray,    *d.hotKeys,      *d.menus,         *s.launcher,
                    *s.help,  *s.host,   *s.files,   *s.pdh,          *s.tapi,          *d.surfaces};
}

// The halves of a joined platform, to join again with one part swapped.
inline ServiceSet ServicesOf(const Platform& p) {
    return ServiceSet{&p.clock, &p.system, &p.registry, &p.ras, &p.sound, &p.launcher,
                      &p.help,  &p.host,   &p.files,    &p.pdh, &p.tapi};
}
inline DesktopSet DesktopOf(const Platform& p) {
    return DesktopSet{&p.dialogs, &p.messageBoxes, &p.commonDialogs, &p.tray, &p.hotKeys, &p.menus, &p.surfaces};
}

}  // namespace nubo
