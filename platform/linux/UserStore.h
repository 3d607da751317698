#pragma once
// The per-user store file ($XDG_CONFIG_HOME/nubo/registry.reg) and the autostart entry file.
// Every change is a locked read-modify-write of the newest file, written to a temporary file in
// the same folder, synced and renamed over the old one, so that a crash or a second running copy
// loses nothing.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/linux/OwnFiles.h"
#include "platform/linux/RegFile.h"
#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, else the passwd entry's home
// folder's .config; empty when the user has none (no shared folder stands in for it).
std::string ConfigHome();

// A store larger than this is set aside as a corrupt one: the program writes a few kB.
inline constexpr std::size_t kStoreBound = 1024 * 1024;

// Writes `text` to `path` through a temporary file in the same folder (mode 0600), fsync and
// rename; false with errno set when any step fails.
bool WriteFileAtomically(const std::string& path, const std::string& text);

class UserStore {
public:
    // `folder` is made (mode 0700) on the first write; problems are reported on `warnings`. A
    // folder or file that is not the user's own is not used; an empty `folder` keeps nothing.
    // Temporary files that an interrupted write left are removed.
    UserStore(std::string folder, std::ostream& warnings);

    // The store as the file now holds it (read again only when the file changed).
    const RegStore& Current();
    // Applies `change` to the newest store under the lock and writes the result when `change`
    // returns true; false when the file could not be written.
    bool Update(const std::function<bool(RegStore&)>& change);

    const std::string& FilePath() const { return file_; }

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        std::timespec modified{};
        bool operator==(const Stamp& o) const {
            return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec;
        }
    };
    std::optional<Stamp> StampOfFile() const;
    // Reads the file; an unparsable one is set aside (with the lock held) and the store is empty.
    void Reload(bool locked);
    std::optional<RegStore> ReadStore(FileProblem& problem, std::string& error);
    void SetAside(const std::string& reason);
    void RemoveStaleTemporaries();

    OwnFolder folder_;
    std::string file_;
    std::string lockFile_;
    std::ostream& warnings_;
    RegStore store_;
    std::optional<Stamp> stamp_;
    bool loaded_ = false;
};

}  // namespace nubo::linux_platform
