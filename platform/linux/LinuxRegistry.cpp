/*
 * Serves registry calls from three sources: a stored key tree for the user's branch, a desktop
 * autostart file for one value of the Run key, and live link statistics for the dynamic branch. A
 * call first resolves its handle to a root and a path, and these decide which source answers. The
 * dynamic branch is read-only. Handles come from CreateKey or OpenKey and last until CloseKey,
 * while the two predefined roots need no opening.
 */
#include "platform/linux/LinuxRegistry.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {
namespace {

constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Together with kRunKey this names the one value that lives in the autostart file and not in the
// store.
constexpr std::string_view kAutostartValue = "Tarvelo";
constexpr std::string_view kPerfStats = "PerfStats";
constexpr std::string_view kStartSrv = "PerfStats\\StartSrv";
constexpr std::string_view kStatData = "PerfStats\\StatData";
// An entry is a few lines; a few kB is far above what one holds.
constexpr std::size_t kAutostartBound = 64 * 1024;

// Joins two key paths with exactly one backslash between them: "Software" and "\Nubo\" give
// "Software\Nubo". An empty child gives the parent, so opening an empty subkey yields another
// handle to the same key.
std::string Join(std::string_view parent, std::string_view child) {
    while (!child.empty() && child.front() == '\\') child.remove_prefix(1);
    while (!child.empty() && child.back() == '\\') child.remove_suffix(1);
    if (parent.empty()) return std::string(child);
    if (child.empty()) return std::string(parent);
    return std::string(parent) + "\\" + std::string(child);
}

// Hands a value to the caller in the registry's way. With no buffer it reports only type and size.
// With a buffer too small, say 2 bytes for a 4-byte value, it sets `size` to 4, returns
// ERROR_MORE_DATA and leaves buffer and type alone.
std::int32_t CopyOut(std::uint32_t valueType, const std::uint8_t* bytes, std::size_t count, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t& size) {
    if (data != nullptr && count > size) {
        size = static_cast<std::uint32_t>(count);
        return ERROR_MORE_DATA;
    }
    // The count is tested because an empty vector may give a null pointer, which memcpy must not
    // get.
    if (data != nullptr && count > 0) std::memcpy(data, bytes, count);
    size = static_cast<std::uint32_t>(count);
    if (type != nullptr) *type = valueType;
    return ERROR_SUCCESS;
}

std::int32_t CopyCount(std::uint64_t value, std::uint32_t* type, std::uint8_t* data, std::uint32_t& size) {
    // The statistics branch holds four-byte counts; larger ones wrap as the old adapter's did.
    const std::array<std::uint8_t, 4> bytes = PackLe32(static_cast<std::uint32_t>(value));
    return CopyOut(REG_BINARY, bytes.data(), 4, type, data, size);
}

std::int32_t NameOut(const std::string& value, std::uint32_t capacity, std::string& name) {
    // One more than the length is needed for the terminating null: "ppp0" takes a capacity of 5.
    if (value.size() + 1 > capacity) return ERROR_MORE_DATA;
    name = value;
    return ERROR_SUCCESS;
}

// The folder part of `path`; empty for an empty path.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

RegistryPaths DefaultRegistryPaths() {
    const std::string home = ConfigHome();
    // Without a configuration folder both paths stay empty, and the autostart methods take an
    // empty path as unavailable.
    if (home.empty()) return RegistryPaths{};
    return RegistryPaths{home + "/nubo", home + "/autostart/Tarvelo.desktop"};
}

// The store and the autostart folder are built from `paths_`, because the parameter has been moved
// from by then. `paths_` must therefore be declared before them in the class.
LinuxRegistry::LinuxRegistry(RegistryPaths paths, LinkWatch& links, std::ostream& warnings)
    : paths_(std::move(paths)),
      links_(links),
      store_(paths_.storeFolder, warnings),
      autostartFolder_(FolderOf(paths_.autostartFile), warnings) {}

// Turns a handle into its root and path, or null for an unknown handle. A predefined root has no
// entry in the table, so it is written into the caller's `predefined`; the result must not outlive
// that variable or the open handle.
const LinuxRegistry::OpenedKey* LinuxRegistry::Resolve(RegKey key, OpenedKey& predefined) const {
    if (key == HKEY_CURRENT_USER) {
        predefined = OpenedKey{Root::User, ""};
        return &predefined;
    }
    if (key == HKEY_DYN_DATA) {
        predefined = OpenedKey{Root::DynData, ""};
        return &predefined;
    }
    const auto it = handles_.find(key);
    return it == handles_.end() ? nullptr : &it->second;
}

// Steps over 0 and over numbers still open, so a new key does not take the place of one in use.
RegKey LinuxRegistry::NewHandle(OpenedKey key) {
    while (handles_.count(RegKey{next_}) != 0 || next_ == 0) ++next_;
    const RegKey handle{next_++};
    handles_.emplace(handle, std::move(key));
    return handle;
}

bool LinuxRegistry::IsAutostart(const OpenedKey& key, std::string_view name) const {
    return key.root == Root::User && SameName(key.path, kRunKey) && SameName(name, kAutostartValue);
}

std::optional<std::string> LinuxRegistry::AutostartText() {
    // An empty result covers a missing path, an unusable folder and an unreadable file alike;
    // callers treat them all as no autostart value.
    if (paths_.autostartFile.empty() || !autostartFolder_.Usable()) return std::nullopt;
    FileProblem problem = FileProblem::None;
    const auto text = ReadBoundedFile(paths_.autostartFile, kAutostartBound, &problem, Owner::User);
    // The problem is kept apart from the result so that only a file of the wrong kind or ownership
    // is reported as refused; other failures pass without a message here.
    if (problem == FileProblem::NotOwn || problem == FileProblem::NotRegular) {
        autostartFolder_.Refuse("the autostart entry " + paths_.autostartFile + " is not used because " +
                                (problem == FileProblem::NotRegular
                                     ? "it is not a regular file"
                                     : "it is not the user's own or others may write to it"));
    }
    if (!text) return std::nullopt;
    return ReadAutostartEntry(*text);
}

std::int32_t LinuxRegistry::CreateKey(RegKey parent, std::string_view path, RegKey& out) {
    OpenedKey predefined{};
    const OpenedKey* base = Resolve(parent, predefined);
    if (base == nullptr) return ERROR_INVALID_HANDLE;
    // Nothing can be created among the live statistics.
    if (base->root == Root::DynData) return ERROR_ACCESS_DENIED;
    OpenedKey key{Root::User, Join(base->path, path)};
    // A key that exists is just opened, and the store is updated only when the lookup fails.
    if (store_.Current().FindKey(key.path) == nullptr) {
        const bool written = store_.Update([&](RegStore& store) {
            if (store.FindKey(key.path) != nullptr) return false;
            store.AddKey(key.path);
            return true;
        });
        if (!written) return ERROR_ACCESS_DENIED;
    }
    out = NewHandle(std::move(key));
    return ERROR_SUCCESS;
}

std::int32_t LinuxRegistry::OpenKey(RegKey parent, std::string_view subKey, RegKey& out) {
    OpenedKey predefined{};
    const OpenedKey* base = Resolve(parent, predefined);
    if (base == nullptr) return ERROR_INVALID_HANDLE;
    OpenedKey key{base->root, Join(base->path, subKey)};
    bool exists = false;
    if (key.root == Root::DynData) {
        // The dynamic branch has a fixed shape: its root, PerfStats and the two keys below it. No
        // link has to be present for these to open.
        exists = key.path.empty() || SameName(key.path, kPerfStats) || SameName(key.path, kStartSrv) ||
                 SameName(key.path, kStatData);
    } else {
        // The Run key also counts as existing when only the autostart file stands for it.
        // Otherwise a caller could not open the key to read that value.
        exists = key.path.empty() || store_.Current().FindKey(key.path) != nullptr ||
                 (SameName(key.path, kRunKey) && AutostartText().has_value());
    }
    if (!exists) return ERROR_FILE_NOT_FOUND;
    out = NewHandle(std::move(key));
    return ERROR_SUCCESS;
}

// Routes the read to the live statistics, the autostart file or the store. CopyOut finishes the
// stored and autostart cases, so they share the same rules for buffer and size.
std::int32_t LinuxRegistry::QueryValue(RegKey keyHandle, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                                       std::uint32_t& size) {
    OpenedKey predefined{};
    const OpenedKey* key = Resolve(keyHandle, predefined);
    if (key == nullptr) return ERROR_INVALID_HANDLE;
    if (key->root == Root::DynData) return QueryDynamic(*key, name, type, data, size);
    if (IsAutostart(*key, name)) {
        const auto text = AutostartText();
        if (!text) return ERROR_FILE_NOT_FOUND;
        std::vector<std::uint8_t> bytes(text->begin(), text->end());
        // String data carries its terminating null, so a text of 3 characters is reported as 4
        // bytes.
        bytes.push_back(0);
        return CopyOut(REG_SZ, bytes.data(), bytes.size(), type, data, size);
    }
    const RegStoreKey* stored = store_.Current().FindKey(key->path);
    if (stored == nullptr) return ERROR_FILE_NOT_FOUND;
    const RegValue* value = RegStore::FindValue(*stored, name);
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    return CopyOut(value->type, value->data.data(), value->data.size(), type, data, size);
}

std::int32_t LinuxRegistry::QueryDynamic(const OpenedKey& key, std::string_view name, std::uint32_t* type,
                                         std::uint8_t* data, std::uint32_t& size) {
    if (SameName(key.path, kStartSrv)) {
        // The value's name is a link's name, and the answer is 1 for any link found.
        if (links_.FindByName(name) == nullptr) return ERROR_FILE_NOT_FOUND;
        return CopyCount(1, type, data, size);
    }
    if (!SameName(key.path, kStatData)) return ERROR_FILE_NOT_FOUND;
    // Splits at the last backslash: "ppp0\BytesRecvd" gives provider "ppp0" and counter
    // "BytesRecvd". A name without a backslash is all counter.
    const std::size_t slash = name.rfind('\\');
    const std::string_view provider = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    const std::string_view counter = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const Link* link = nullptr;
    if (!provider.empty()) {
        link = links_.FindByName(provider);
        // An unknown provider fails here; falling through would answer with the watched link's
        // numbers instead.
        if (link == nullptr) return ERROR_FILE_NOT_FOUND;
    }
    // Without a provider: the watched link.
    std::optional<std::uint64_t> value;
    if (SameName(counter, "BytesXmit")) {
        value = link != nullptr ? links_.Transmitted(*link) : links_.WatchedTransmitted();
    } else if (SameName(counter, "BytesRecvd")) {
        value = link != nullptr ? links_.Received(*link) : links_.WatchedReceived();
    } else if (SameName(counter, "ConnectSpeed")) {
        // Without a provider the watched link counts only while connected. A link that was named
        // is asked for its speed whatever its state.
        if (link == nullptr && links_.Watched() != nullptr && links_.Watched()->connected) link = links_.Watched();
        if (link != nullptr) {
            if (const auto speed = links_.Scanner().SpeedBps(*link)) value = *speed;
        }
    }
    // Reached with no value for an unknown counter name as well as for a reading that failed.
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyCount(*value, type, data, size);
}

std::int32_t LinuxRegistry::SetValue(RegKey keyHandle, std::string_view name, std::uint32_t type,
                                     const std::uint8_t* data, std::uint32_t size) {
    OpenedKey predefined{};
    const OpenedKey* key = Resolve(keyHandle, predefined);
    if (key == nullptr) return ERROR_INVALID_HANDLE;
    if (key->root == Root::DynData) return ERROR_ACCESS_DENIED;
    if (data == nullptr && size > 0) return ERROR_INVALID_HANDLE;
    if (IsAutostart(*key, name)) {
        std::string text(reinterpret_cast<const char*>(data), size);
        // Cuts at the first null, so the terminator that comes with string data does not reach the
        // entry. Text without a null is kept whole.
        text = text.substr(0, text.find('\0'));
        if (paths_.autostartFile.empty() || !autostartFolder_.Make()) return ERROR_ACCESS_DENIED;
        return WriteFileAtomically(paths_.autostartFile, BuildAutostartEntry(text, "Nubo")) ? ERROR_SUCCESS
                                                                                            : ERROR_ACCESS_DENIED;
    }
    RegValue value{std::string(name), type, std::vector<std::uint8_t>(data, data + size)};
    const std::string path = key->path;
    const bool written = store_.Update([&](RegStore& store) {
        // AddKey is used so that a value can be set though the store lacks the key, as with a Run
        // key opened only because the autostart file exists.
        RegStoreKey& stored = store.AddKey(path);
        if (const RegValue* old = RegStore::FindValue(stored, name);
            old != nullptr && old->type == value.type && old->data == value.data) {
            return false;  // nothing changes
        }
        RegStore::Put(stored, value);
        return true;
    });
    return written ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::int32_t LinuxRegistry::DeleteValue(RegKey keyHandle, std::string_view name) {
    OpenedKey predefined{};
    const OpenedKey* key = Resolve(keyHandle, predefined);
    if (key == nullptr) return ERROR_INVALID_HANDLE;
    if (key->root == Root::DynData) return ERROR_ACCESS_DENIED;
    if (IsAutostart(*key, name)) {
        if (paths_.autostartFile.empty() || !autostartFolder_.Usable()) return ERROR_ACCESS_DENIED;
        // Removing the autostart value means deleting its file. A file that is already gone reads
        // as a missing value, and other failures as denied access.
        if (::unlink(paths_.autostartFile.c_str()) == 0) return ERROR_SUCCESS;
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    }
    bool found = false;
    const std::string path = key->path;
    const bool written = store_.Update([&](RegStore& store) {
        RegStoreKey* stored = store.FindKey(path);
        // `found` is set inside the callback and read after Update returns, to tell the caller
        // whether the value was there.
        found = stored != nullptr && RegStore::Remove(*stored, name);
        return found;
    });
    if (!written) return ERROR_ACCESS_DENIED;
    return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// The index is a position in a list built anew on each call, so adding or deleting values during
// an enumeration shifts the ones that follow.
std::int32_t LinuxRegistry::EnumValue(RegKey keyHandle, std::uint32_t index, std::uint32_t nameCapacity,
                                      std::string& name) {
    OpenedKey predefined{};
    const OpenedKey* key = Resolve(keyHandle, predefined);
    if (key == nullptr) return ERROR_INVALID_HANDLE;
    if (key->root == Root::DynData) {
        if (!SameName(key->path, kStartSrv)) return ERROR_NO_MORE_ITEMS;
        std::vector<const Link*> providers;
        for (const Link& link : links_.Current()) {
            // Nameless links are left out before the index is applied, so the numbering has no
            // gaps that would end a caller's loop early.
            if (!link.interfaceName.empty()) providers.push_back(&link);
        }
        if (index >= providers.size()) return ERROR_NO_MORE_ITEMS;
        return NameOut(providers[index]->interfaceName, nameCapacity, name);
    }
    std::vector<std::string> names;
    if (const RegStoreKey* stored = store_.Current().FindKey(key->path)) {
        for (const RegValue& value : stored->values) names.push_back(value.name);
    }
    // The autostart value comes after the stored ones: with two stored values it has index 2, and
    // index 3 ends the enumeration.
    if (SameName(key->path, kRunKey) && AutostartText()) names.emplace_back(kAutostartValue);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    return NameOut(names[index], nameCapacity, name);
}

std::int32_t LinuxRegistry::CloseKey(RegKey key) {
    // The predefined roots have no table entry, so closing them succeeds and they stay usable. Any
    // other handle can be closed once; a second close reports it invalid.
    if (key == HKEY_CURRENT_USER || key == HKEY_DYN_DATA) return ERROR_SUCCESS;
    return handles_.erase(key) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace nubo::linux_platform
