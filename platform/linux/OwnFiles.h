#pragma once
// Per-user folders and files that only the user controls: owned by the user and writable by nobody
// else. Another user who could make or change them would decide which programs start (tools.conf)
// and where the program writes (the log file setting).
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>

namespace nubo::linux_platform {

// Why `st` is not the user's own, or nothing when it is.
std::optional<std::string> NotOwnReason(const struct stat& st);

// A per-user folder ($XDG_CONFIG_HOME/nubo, .../autostart). An empty path stands for a user with
// no home folder: nothing is kept. The first refusal is said on `warnings`, once.
class OwnFolder {
public:
    OwnFolder(std::string path, std::ostream& warnings) : path_(std::move(path)), warnings_(warnings) {}

    const std::string& Path() const { return path_; }
    // True when the folder is the user's own, or missing (it is made as the user's own).
    bool Usable();
    // Makes the folder (mode 0700) when missing; true when it is then the user's own.
    bool Make();
    // Says `text` on the warnings once for this folder.
    void Refuse(const std::string& text);

private:
    bool Check(bool mustExist);

    std::string path_;
    std::ostream& warnings_;
    bool refused_ = false;
};

}  // namespace nubo::linux_platform
