#pragma once
// Program starts and help on a Linux desktop.
#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/linux/ToolTable.h"

namespace nubo::linux_platform {

// Starts `argv` with posix_spawnp (the PATH search, no shell), its input and output on /dev/null,
// in a session of its own; false when it could not be started. Children are reaped later.
bool SpawnDetached(const std::vector<std::string>& argv);
void ReapChildren();

class LinuxLauncher : public Launcher {
public:
    explicit LinuxLauncher(ToolTable table) : table_(std::move(table)) {}
    ~LinuxLauncher() override { ReapChildren(); }
    bool Start(const LaunchRequest& request) override;
    const ToolTable& Table() const { return table_; }

private:
    ToolTable table_;
};

// The user guide that stands for the program's help file, or empty when `helpFile` is not it.
std::string GuideFor(std::string_view helpFile, const std::string& guideFolder);

class LinuxHelp : public Help {
public:
    explicit LinuxHelp(std::string guideFolder) : guideFolder_(std::move(guideFolder)) {}
    void DisplayTopic(Window* owner, std::string_view helpFile) override;

private:
    std::string guideFolder_;
};

}  // namespace nubo::linux_platform
