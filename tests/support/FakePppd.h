#pragma once
// A child process whose program file is named as asked (a copy of sleep), as a link's owner.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TempTree.h"

extern char** environ;

namespace nubo::linux_platform {

class FakePppd {
public:
    FakePppd(const test::TempTree& tree, const char* name) {
        const std::string copy = tree.Path(name);
        std::filesystem::copy_file("/bin/sleep", copy);
        std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
        std::string seconds = "60";
        char* argv[] = {const_cast<char*>(copy.c_str()), seconds.data(), nullptr};
        if (::posix_spawn(&pid_, copy.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
        // comm is set once the program has been loaded.
        for (int i = 0; i < 200; ++i) {
            std::ifstream in("/proc/" + std::to_string(pid_) + "/comm");
            std::string comm;
            std::getline(in, comm);
            if (comm == name) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FakePppd() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int Pid() const { return pid_; }
    // The signal that ended it within a second, or 0 when it still runs.
    int EndingSignal() {
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

private:
    pid_t pid_ = 0;
    bool reaped_ = false;
};

}  // namespace nubo::linux_platform
