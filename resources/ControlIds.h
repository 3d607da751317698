#pragma once
// The ids of the templates' controls, one namespace per template. The program reaches a control,
// and hears its commands, by these ids; a push button's id is also its command.
#include <array>

#include "platform/WinTypes.h"

namespace nubo::ctl {

// Template 102: the main window.
namespace main_window {
inline constexpr int kMinimize = IDOK;
inline constexpr int kDisconnect = 1000;
inline constexpr int kGraph = 1002;
inline constexpr int kConnectSpeed = 1005;
inline constexpr int kReceiveRate = 1006;
inline constexpr int kSendRate = 1007;
inline constexpr int kReceiveBar = 1008;
inline constexpr int kPreferences = 1010;
inline constexpr int kSendBar = 1011;
inline constexpr int kStatus = 1012;
inline constexpr int kSendAverageBar = 1013;
inline constexpr int kSentTotal = 1015;
inline constexpr int kSendAverage = 1016;
inline constexpr int kReceiveAverageBar = 1017;
inline constexpr int kReceiveAverage = 1018;
inline constexpr int kReceivedTotal = 1019;
// The 100 % marks under the bars.
inline constexpr int kReceiveBarMark = 1061;
inline constexpr int kReceiveAverageBarMark = 1062;
inline constexpr int kSendBarMark = 1063;
inline constexpr int kSendAverageBarMark = 1064;
}  // namespace main_window

// Template 100: the about box.
namespace about {
inline constexpr int kOk = IDOK;
inline constexpr int kAddress = 1001;
inline constexpr int kHelp = 1015;
}  // namespace about

// Template 154: the preferences dialog around its property sheet.
namespace prefs {
inline constexpr int kOk = IDOK;
inline constexpr int kCancel = IDCANCEL;
inline constexpr int kHelp = 1000;
inline constexpr int kSheetFrame = 1073;
}  // namespace prefs

// Template 155: the General page.
namespace general {
inline constexpr int kAutoOpen = 1044;
inline constexpr int kSoundOnConnect = 1047;
inline constexpr int kConnectFile = 1048;
inline constexpr int kConnectBrowse = 1049;
inline constexpr int kSoundOnDisconnect = 1050;
inline constexpr int kDisconnectFile = 1051;
inline constexpr int kDisconnectBrowse = 1052;
inline constexpr int kMinimizeToTray = 1056;
inline constexpr int kRunOnStartup = 1059;
inline constexpr int kAdvancedMenu = 1075;
}  // namespace general

// Template 156: the Appearance page.
namespace appearance {
inline constexpr int kFullView = 1022;
inline constexpr int kGeneralView = 1023;
inline constexpr int kFromFile = 1024;
inline constexpr int kAlwaysOnTop = 1045;
inline constexpr int kHideUnderMouse = 1046;
inline constexpr int kSkinFile = 1048;
inline constexpr int kSkinBrowse = 1052;
inline constexpr int kSelectFont = 1074;
// The four colour buttons of the "Graph colors" group, in the order the page keeps them.
inline constexpr std::array<int, 4> kColorButtons = {1000, 1010, 1015, 1016};
}  // namespace appearance

// Template 157: the Timings page.
namespace timings {
inline constexpr int kTextSlider = 1039;
inline constexpr int kGraphSlider = 1040;
inline constexpr int kCheckSlider = 1042;
inline constexpr int kAverageSlider = 1057;
inline constexpr int kTextLabel = 1066;
inline constexpr int kGraphLabel = 1067;
inline constexpr int kCheckLabel = 1069;
inline constexpr int kAverageLabel = 1071;
inline constexpr int kDefaults = 1000;
inline constexpr int kSlow = 1010;
inline constexpr int kFast = 1015;
}  // namespace timings

// Template 158: the Logging page.
namespace logging {
inline constexpr int kLogFile = 1048;
inline constexpr int kBrowse = 1000;
inline constexpr int kClearLog = 1010;
inline constexpr int kAdvancedLog = 1076;
}  // namespace logging

}  // namespace nubo::ctl
