/*
 * Decides from the owner and mode that stat reports whether a per-user folder may be used, with
 * one check behind both Usable and Make and one flag that limits the folder to a single warning.
 */
#include "platform/linux/OwnFiles.h"

#include <unistd.h>

#include <cerrno>

#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

std::optional<std::string> NotOwnReason(const struct stat& st) {
    if (st.st_uid != ::geteuid()) return "it belongs to user id " + std::to_string(st.st_uid);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::string("other users may write to it");
    return std::nullopt;
}

bool OwnFolder::Usable() {
    return Check(false);
}

bool OwnFolder::Make() {
    // An empty path goes to Check for its warning and never reaches MakeFolders.
    if (path_.empty()) return Check(true);
    if (!MakeFolders(path_, 0700)) return false;
    return Check(true);
}

void OwnFolder::Refuse(const std::string& text) {
    if (refused_) return;
    refused_ = true;
    warnings_ << "nubo: " << text << "\n";
}

bool OwnFolder::Check(bool mustExist) {
    if (path_.empty()) {
        Refuse(
            "there is no home folder (no XDG_CONFIG_HOME, no HOME, no passwd entry); settings are not kept "
            "and the defaults are used");
        return false;
    }
    struct stat st {};
    // A missing folder passes only when the caller is Usable; every other stat failure, such as a
    // denied search, gives false without a warning.
    if (::stat(path_.c_str(), &st) != 0) return !mustExist && errno == ENOENT;
    std::optional<std::string> reason = NotOwnReason(st);
    if (!reason && !S_ISDIR(st.st_mode)) reason = "it is not a folder";
    if (!reason) return true;
    Refuse("the folder " + path_ + " is not used because " + *reason + "; settings are not kept there");
    return false;
}

}  // namespace nubo::linux_platform
