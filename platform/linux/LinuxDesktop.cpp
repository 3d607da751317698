#include "platform/linux/LinuxDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "platform/linux/RegFile.h"
#include "platform/linux/SysFiles.h"

extern char** environ;

namespace nubo::linux_platform {
namespace {

std::mutex childrenLock;
std::vector<pid_t> children;

std::string Absolute(std::string_view fileName) {
    if (fileName.starts_with("/")) return std::string(fileName);
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return std::string(fileName);
    return std::string(cwd) + "/" + std::string(fileName);
}

}  // namespace

CanberraSound::~CanberraSound() {
    if (context_ != nullptr) ca_context_destroy(context_);
}

void CanberraSound::PlayFile(std::string_view fileName) {
    if (failed_) return;
    if (context_ == nullptr) {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            failed_ = true;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Nubo", CA_PROP_APPLICATION_ID, "org.example.nubo",
                                nullptr);
    }
    const std::string path = Absolute(fileName);
    // ca_context_play returns at once; a missing file plays the desktop's event sound instead. It
    // opens the file on this thread, so a FIFO or a device, which would hold it, counts as missing.
    if (!fileName.empty() && ::access(path.c_str(), R_OK) == 0 && IsRegularFile(path)) {
        if (ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr) == CA_SUCCESS) return;
    }
    ca_context_play(context_, 0, CA_PROP_EVENT_ID, "dialog-information", nullptr);
}

void ReapChildren() {
    std::lock_guard<std::mutex> guard(childrenLock);
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapChildren();
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> args;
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
    if (!argv) return false;
    return SpawnDetached(*argv);
}

std::string GuideFor(std::string_view helpFile, const std::vector<std::string>& guideFolders, Language language) {
    const std::size_t cut = helpFile.find_last_of("\\/");
    const std::string_view name = cut == std::string_view::npos ? helpFile : helpFile.substr(cut + 1);
    if (!SameName(name, "nubo.chm")) return {};
    const char* wanted = language == Language::Russian ? "ru" : "en";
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
    if (slash != std::string::npos) folders.push_back(programPath.substr(0, slash) + "/../share/doc/nubo/guide");
    folders.push_back(installedFolder);
    folders.push_back(sourceFolder);
    return folders;
}

void LinuxHelp::DisplayTopic(Window* /*owner*/, std::string_view helpFile) {
    const std::string guide = GuideFor(helpFile, guideFolders_, language_);
    if (guide.empty() || !IsRegularFile(guide)) return;
    SpawnDetached({"xdg-open", guide});
}

}  // namespace nubo::linux_platform
