#pragma once
#include <string_view>

#include "resources/Language.h"

namespace nubo {

// Ids of the string table's entries. There is no entry 106.
namespace str {
inline constexpr int kAboutMenu = 101;               // the system menu's about entry
inline constexpr int kUiFontFace = 102;              // face of the main window's texts
inline constexpr int kConnectSpeed = 103;            // connect speed line while connected
inline constexpr int kStatusConnectedSeconds = 104;  // status line at the connect transition
inline constexpr int kAverage = 105;                 // an average text
inline constexpr int kStatusTrying = 107;
inline constexpr int kStatusDisconnected = 108;
inline constexpr int kReceivedTotal = 109;
inline constexpr int kCurrentRate = 110;
inline constexpr int kSentTotal = 111;
inline constexpr int kStatusConnectedFor = 112;  // status line with the elapsed time
// The texts shown outside a connection.
inline constexpr int kConnectSpeedReset = 113;
inline constexpr int kReceivedTotalReset = 114;
inline constexpr int kSentTotalReset = 115;
inline constexpr int kCurrentRateReset = 116;
inline constexpr int kAverageReset = 117;
// Tail of the tray tip, by state.
inline constexpr int kTipSuspended = 118;
inline constexpr int kTipOffline = 119;
inline constexpr int kTipConnecting = 120;
inline constexpr int kTipOnline = 121;
// The popup menu.
inline constexpr int kMenuDisconnect = 122;
inline constexpr int kMenuSuspend = 123;
inline constexpr int kMenuPreferences = 124;
inline constexpr int kMenuHelp = 125;
inline constexpr int kMenuAbout = 126;
inline constexpr int kMenuExit = 127;
inline constexpr int kSeconds = 128;  // a timing in seconds
inline constexpr int kMenuQuickDial = 129;
}  // namespace str

// Entry `id` of the string table in `language`; empty when the table has no such entry.
std::string_view LoadResourceString(int id, Language language);

}  // namespace nubo
