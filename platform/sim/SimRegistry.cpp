/*
 * Stores registry keys in a map indexed by lower-case path, each with its values in a list. A
 * handle maps to a path rather than to a key, so every value operation goes from handle to path to
 * key through PathOf and Resolve. The program's calls can be made to fail by the world and many
 * are logged in `calls`, while the scenario's methods work on full paths and skip handles,
 * failures and logs. Changes made by the program through SetValue and DeleteValue are also traced.
 */
#include "platform/sim/SimRegistry.h"

#include <algorithm>
#include <cstring>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

// Only ASCII letters are folded, matching Canon, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Values directly under this key are traced by bare name; values elsewhere are traced with their
// full path.
constexpr std::string_view kSettingsPath = "HKCU\\Software\\Brindle\\Nubo";

// Formats a value for the trace. A four-byte REG_DWORD is shown as signed, so the bytes FF FF FF
// FF read "dword -1"; one of another size falls through to the type and byte count.
std::string ValueText(std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
    if (type == REG_DWORD && size == 4) {
        return "dword " + std::to_string(static_cast<std::int32_t>(UnpackLe32(data)));
    }
    if (type == REG_SZ) {
        std::string text(reinterpret_cast<const char*>(data), size);
        // Only one terminator is dropped; further zero bytes stay in the text.
        if (!text.empty() && text.back() == '\0') text.pop_back();
        return "sz " + Quote(text);
    }
    return "type " + std::to_string(type) + " bytes " + std::to_string(size);
}

}  // namespace

// Gives the map index for a path: "HKCU\Software\" becomes "hkcu\software". Lookups in keys_ must
// go through here, or differences in case would produce separate keys.
std::string SimRegistry::Canon(std::string path) {
    for (char& c : path) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// The two predefined roots have no entry in handles_ and are answered directly. An empty result
// marks an unknown or closed handle, which callers turn into ERROR_INVALID_HANDLE.
std::string SimRegistry::PathOf(RegKey key) const {
    if (key == HKEY_CURRENT_USER) return "HKCU";
    if (key == HKEY_DYN_DATA) return "HKDD";
    auto it = handles_.find(key);
    return it == handles_.end() ? std::string() : it->second;
}

// The key is looked up afresh on each call, so once RemoveKey has dropped it, a handle still open
// on that path resolves to nullptr.
SimRegistry::Key* SimRegistry::Resolve(RegKey key) {
    const std::string path = PathOf(key);
    if (path.empty()) return nullptr;
    auto it = keys_.find(Canon(path));
    return it == keys_.end() ? nullptr : &it->second;
}

std::int32_t SimRegistry::CreateKey(RegKey parent, std::string_view path, RegKey& out) {
    out = RegKey{};
    if (world_.Failing("reg-create")) return ERROR_ACCESS_DENIED;
    const std::string base = PathOf(parent);
    if (base.empty()) return ERROR_INVALID_HANDLE;
    const std::string full = path.empty() ? base : base + "\\" + std::string(path);
    calls.push_back("create " + full);
    const std::string canon = Canon(full);
    // An existing key keeps its values; creating it again only yields another handle. Just the
    // full path gets an entry, not the keys above it.
    if (keys_.find(canon) == keys_.end()) {
        keys_[canon];
        shown_[canon] = full;
    }
    out = RegKey{nextHandle_++};
    handles_[out] = full;
    return ERROR_SUCCESS;
}

std::int32_t SimRegistry::OpenKey(RegKey parent, std::string_view subKey, RegKey& out) {
    out = RegKey{};
    if (world_.Failing("reg-open")) return ERROR_ACCESS_DENIED;
    const std::string base = PathOf(parent);
    if (base.empty()) return ERROR_INVALID_HANDLE;
    const std::string full = subKey.empty() ? base : base + "\\" + std::string(subKey);
    calls.push_back("open " + full);
    // This failure name carries the canonical path, so a scenario can block a single key, for
    // example "reg-open hkcu\software" in lower case.
    if (world_.Failing("reg-open " + Canon(full))) return ERROR_ACCESS_DENIED;
    if (world_.Failing("perfstats") && Canon(full) == "hkdd\\perfstats") return ERROR_FILE_NOT_FOUND;
    if (keys_.find(Canon(full)) == keys_.end()) return ERROR_FILE_NOT_FOUND;
    out = RegKey{nextHandle_++};
    handles_[out] = full;
    return ERROR_SUCCESS;
}

std::vector<std::pair<std::string, SimValue>>::iterator SimRegistry::FindValue(Key& key, std::string_view name) {
    return std::find_if(key.values.begin(), key.values.end(), [&](const auto& v) { return SameName(v.first, name); });
}

std::int32_t SimRegistry::QueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                                     std::uint32_t& size) {
    // Logged before the handle is checked, with the size as the caller passed it in, since `size`
    // is overwritten below.
    calls.push_back("query " + std::string(name) + " " + std::to_string(size));
    Key* k = Resolve(key);
    if (k == nullptr) return ERROR_INVALID_HANDLE;
    if (world_.Failing("reg-query")) return ERROR_ACCESS_DENIED;
    auto it = FindValue(*k, name);
    if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
    const SimValue& v = it->second;
    // The type is reported even when the data turns out not to fit.
    if (type != nullptr) *type = v.type;
    // A 10-byte value queried with a size of 4 copies nothing, sets size to 10 and returns
    // ERROR_MORE_DATA, so the caller can retry with enough room.
    if (v.data.size() > size) {
        size = static_cast<std::uint32_t>(v.data.size());
        return ERROR_MORE_DATA;
    }
    // With a null buffer and a large enough size, the call succeeds and reports only type and
    // length.
    if (data != nullptr && !v.data.empty()) std::memcpy(data, v.data.data(), v.data.size());
    size = static_cast<std::uint32_t>(v.data.size());
    return ERROR_SUCCESS;
}

std::int32_t SimRegistry::SetValue(RegKey key, std::string_view name, std::uint32_t type, const std::uint8_t* data,
                                   std::uint32_t size) {
    calls.push_back("set " + std::string(name) + " " + std::to_string(size));
    Key* k = Resolve(key);
    if (k == nullptr) return ERROR_INVALID_HANDLE;
    if (world_.Failing("reg-set")) return ERROR_ACCESS_DENIED;
    SimValue v{type, std::vector<std::uint8_t>(data, data + size)};
    auto it = FindValue(*k, name);
    // A new value goes to the end, which sets its EnumValue index. Overwriting keeps both the
    // position and the spelling of the name first used.
    if (it == k->values.end()) {
        k->values.emplace_back(std::string(name), std::move(v));
    } else {
        it->second = std::move(v);
    }
    const std::string path = PathOf(key);
    const std::string where = SameName(path, kSettingsPath) ? std::string(name) : path + "\\" + std::string(name);
    world_.Trace("reg set " + where + " " + ValueText(type, data, size));
    return ERROR_SUCCESS;
}

std::int32_t SimRegistry::DeleteValue(RegKey key, std::string_view name) {
    Key* k = Resolve(key);
    if (k == nullptr) return ERROR_INVALID_HANDLE;
    auto it = FindValue(*k, name);
    if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
    // Later values move down one index, so a caller that deletes while enumerating must not
    // advance past the gap.
    k->values.erase(it);
    const std::string path = PathOf(key);
    const std::string where = SameName(path, kSettingsPath) ? std::string(name) : path + "\\" + std::string(name);
    world_.Trace("reg delete " + where);
    return ERROR_SUCCESS;
}

std::int32_t SimRegistry::EnumValue(RegKey key, std::uint32_t index, std::uint32_t nameCapacity, std::string& name) {
    Key* k = Resolve(key);
    if (k == nullptr) return ERROR_INVALID_HANDLE;
    if (world_.Failing("reg-enum")) return ERROR_ACCESS_DENIED;
    if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& n = k->values[index].first;
    // The capacity includes the terminator: a five-character name needs 6. On failure `name` is
    // left untouched.
    if (n.size() + 1 > nameCapacity) return ERROR_MORE_DATA;
    name = n;
    return ERROR_SUCCESS;
}

std::int32_t SimRegistry::CloseKey(RegKey key) {
    // The path has to be read before the erase below forgets it. Closing a predefined root returns
    // ERROR_INVALID_HANDLE, as it was never in handles_.
    calls.push_back("close " + PathOf(key));
    return handles_.erase(key) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Creates the key if needed and replaces a value of the same name in place, so its enumeration
// order survives.
void SimRegistry::Put(const std::string& keyPath, const std::string& name, SimValue value) {
    const std::string canon = Canon(keyPath);
    if (shown_.find(canon) == shown_.end()) shown_[canon] = keyPath;
    Key& k = keys_[canon];
    auto it = FindValue(k, name);
    if (it == k.values.end()) {
        k.values.emplace_back(name, std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void SimRegistry::Remove(const std::string& keyPath, const std::string& name) {
    auto kit = keys_.find(Canon(keyPath));
    if (kit == keys_.end()) return;
    auto it = FindValue(kit->second, name);
    if (it != kit->second.values.end()) kit->second.values.erase(it);
}

void SimRegistry::RemoveKey(const std::string& keyPath) {
    keys_.erase(Canon(keyPath));
}

void SimRegistry::AddKey(const std::string& keyPath) {
    const std::string canon = Canon(keyPath);
    if (shown_.find(canon) == shown_.end()) shown_[canon] = keyPath;
    keys_[canon];
}

// The pointer refers into the stored list, so use it before the values of that key are changed
// again.
const SimValue* SimRegistry::Get(const std::string& keyPath, const std::string& name) const {
    auto kit = keys_.find(Canon(keyPath));
    if (kit == keys_.end()) return nullptr;
    for (const auto& [n, v] : kit->second.values) {
        if (SameName(n, name)) return &v;
    }
    return nullptr;
}

}  // namespace nubo::sim
