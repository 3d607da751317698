#pragma once
// Program starts and help on a Linux desktop.
#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/linux/ToolTable.h"
#include "resources/Language.h"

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

// The user guide's page that stands for the program's help file: the first of `guideFolders` that
// holds the guide in `language` (en or ru), else the English one; empty when `helpFile` is not the
// program's or no folder holds a guide.
std::string GuideFor(std::string_view helpFile, const std::vector<std::string>& guideFolders, Language language);

// Where the guide may live, in the order they are tried: `overrideFolder` (NUBO_HELP_DIR) alone when
// given; else beside the program (PREFIX/bin/nubo finds PREFIX/share/doc/nubo/guide), the place it
// was built to be installed in, and the source tree of a build.
std::vector<std::string> GuideFolders(const std::string& overrideFolder, const std::string& programPath,
                                      const std::string& installedFolder, const std::string& sourceFolder);

class LinuxHelp : public Help {
public:
    LinuxHelp(std::vector<std::string> guideFolders, Language language)
        : guideFolders_(std::move(guideFolders)), language_(language) {}
    void DisplayTopic(std::string_view helpFile) override;

private:
    std::vector<std::string> guideFolders_;
    Language language_;
};

}  // namespace nubo::linux_platform
