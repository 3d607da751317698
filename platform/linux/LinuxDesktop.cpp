/*
 * Starts other programs detached from this one and opens the user guide in place of a help file.
 * Both the launcher and the help end in SpawnDetached, which records each child so that a later
 * start or ReapChildren can collect it.
 */
#include "platform/linux/LinuxDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/linux/RegFile.h"
#include "platform/linux/SysFiles.h"

extern char** environ;

namespace nubo::linux_platform {
namespace {

// Guards `children`.
std::mutex childrenLock;
std::vector<pid_t> children;

}  // namespace

void ReapChildren() {
    std::lock_guard<std::mutex> guard(childrenLock);
    // waitpid gives 0 only for a child still running, which stays listed. One that has ended, or
    // that cannot be waited for, is dropped.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    // Must run before the lock is taken below: ReapChildren takes the same mutex, which is not
    // recursive.
    ReapChildren();
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which outlive the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    // Ignored signals stay ignored across exec, so these two are put back to their defaults for
    // the new program.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    std::lock_guard<std::mutex> guard(childrenLock);
    children.push_back(pid);
    return true;
}

bool LinuxLauncher::Start(const LaunchRequest& request) {
    const auto argv = table_.Translate(request.argv);
    // A request the table cannot translate starts nothing.
    if (!argv) return false;
    return SpawnDetached(*argv);
}

std::string GuideFor(std::string_view helpFile, const std::vector<std::string>& guideFolders, Language language) {
    const std::size_t cut = helpFile.find_last_of("\\/");
    const std::string_view name = cut == std::string_view::npos ? helpFile : helpFile.substr(cut + 1);
    if (!SameName(name, "nubo.chm")) return {};
    const char* wanted = language == Language::Russian ? "ru" : "en";
    // The language is the outer loop, so a Russian page in the last folder wins over an English
    // one in the first.
    for (const char* code : {wanted, "en"}) {
        for (const std::string& folder : guideFolders) {
            if (folder.empty()) continue;
            const std::string page = folder + "/" + code + "/index.html";
            if (IsRegularFile(page)) return page;
        }
    }
    return {};
}

std::vector<std::string> GuideFolders(const std::string& overrideFolder, const std::string& programPath,
                                      const std::string& installedFolder, const std::string& sourceFolder) {
    if (!overrideFolder.empty()) return {overrideFolder};
    std::vector<std::string> folders;
    const std::size_t slash = programPath.find_last_of('/');
    // /usr/bin/nubo gives /usr/bin/../share/doc/nubo/guide. A program path without a slash names
    // no folder and adds nothing.
    if (slash != std::string::npos) folders.push_back(programPath.substr(0, slash) + "/../share/doc/nubo/guide");
    folders.push_back(installedFolder);
    folders.push_back(sourceFolder);
    return folders;
}

void LinuxHelp::DisplayTopic(std::string_view helpFile) {
    const std::string guide = GuideFor(helpFile, guideFolders_, language_);
    if (guide.empty() || !IsRegularFile(guide)) return;
    SpawnDetached({"xdg-open", guide});
}

}  // namespace nubo::linux_platform
