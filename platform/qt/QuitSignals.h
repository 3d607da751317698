#pragma once
#include <cstdint>

namespace nubo::qt {

class QtDialogHost;

// Turns SIGTERM, SIGINT and SIGHUP into the main window's Exit command, so that a session's end or
// Ctrl+C tears the program down the normal way (tray icon, hot key) instead of killing it.
void EndProgramOnSignals(QtDialogHost& dialogs, std::uint32_t exitCommand);

}  // namespace nubo::qt
