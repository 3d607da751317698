#pragma once
#include <string>
#include <string_view>

#include "app/CommandTarget.h"
#include "platform/Platform.h"

namespace nubo {

// The application object: reads the command line and runs the main window for the program's life.
class CMonitorApp : public CommandTarget {
public:
    explicit CMonitorApp(Platform& platform) : platform_(platform) {}

    // Always false: the program ends when the main window's modal run ends.
    bool InitInstance();

    // The application's command map: the standard Help command opens the program's guide.
    bool OnCmdMsg(std::uint32_t id, int code) override;

private:
    Platform& platform_;
};

// The program path of a command line: from index 1 up to the next double quote. Empty when no
// double quote follows index 0.
std::string ExePathFromCommandLine(std::string_view commandLine);
// True when the argument text is exactly "/hide", in any letter case.
bool IsHideSwitch(std::string_view arguments);

}  // namespace nubo
