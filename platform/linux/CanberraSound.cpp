/*
 * Plays a sound file, or the desktop's event sound in its place, through library functions looked
 * up at run time. PlayFile loads the library and creates the context on first use, then reuses
 * both; one failed load turns later calls into no-ops. The destructor releases what was obtained.
 */
#include "platform/linux/CanberraSound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {
namespace {

constexpr const char* kLibrary = "libcanberra.so.0";

std::string Absolute(std::string_view fileName) {
    if (fileName.starts_with("/")) return std::string(fileName);
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return std::string(fileName);
    return std::string(cwd) + "/" + std::string(fileName);
}

// F comes from the library's own header declaration, so a call through the pointer is checked like
// a direct one.
template <typename F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

CanberraSound::~CanberraSound() {
    // The context goes first, because destroy_ points into the library that is unmapped next.
    if (context_ != nullptr) destroy_(context_);
    if (library_ != nullptr) ::dlclose(library_);
}

bool CanberraSound::Load() {
    library_ = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return false;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    const bool bound = Bind(library_, "ca_context_create", create) && Bind(library_, "ca_context_destroy", destroy_) &&
                       Bind(library_, "ca_context_change_props", changeProps) &&
                       Bind(library_, "ca_context_play", play_);
    if (!bound || create(&context_) != CA_SUCCESS) {
        // A null context keeps the destructor from calling destroy_, which may be unbound here;
        // the library stays mapped until then.
        context_ = nullptr;
        return false;
    }
    changeProps(context_, CA_PROP_APPLICATION_NAME, "Nubo", CA_PROP_APPLICATION_ID, "org.example.nubo", nullptr);
    return true;
}

void CanberraSound::PlayFile(std::string_view fileName) {
    if (failed_) return;
    if (context_ == nullptr && !Load()) {
        failed_ = true;
        return;
    }
    // A relative name is resolved against the working directory at the time of the call.
    const std::string path = Absolute(fileName);
    // ca_context_play returns at once; a missing file plays the desktop's event sound instead. It
    // opens the file on this thread, so a FIFO or a device, which would hold it, counts as missing.
    if (!fileName.empty() && ::access(path.c_str(), R_OK) == 0 && IsRegularFile(path)) {
        if (play_(context_, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr) == CA_SUCCESS) return;
    }
    play_(context_, 0, CA_PROP_EVENT_ID, "dialog-information", nullptr);
}

}  // namespace nubo::linux_platform
