/*
 * Implements a registry as a table of opened keys: a handle number maps to a root and a path, and
 * calls name a key by that number. The autostart value and the dynamic performance data have
 * helpers of their own, apart from the ordinary stored values. The link watch is held by reference
 * and must outlive this object. An open key takes up a table entry, so callers pair their opens
 * with CloseKey.
 */
#pragma once
// The registry on Linux: HKEY_CURRENT_USER in the per-user store file, the autostart value as an
// XDG autostart entry, and HKEY_DYN_DATA\PerfStats served live from the watched links.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "platform/Registry.h"
#include "platform/linux/Links.h"
#include "platform/linux/UserStore.h"

namespace nubo::linux_platform {

struct RegistryPaths {
    std::string storeFolder;    // $XDG_CONFIG_HOME/nubo; empty when the user has no home folder
    std::string autostartFile;  // $XDG_CONFIG_HOME/autostart/Tarvelo.desktop; empty likewise
};
RegistryPaths DefaultRegistryPaths();

class LinuxRegistry : public Registry {
public:
    LinuxRegistry(RegistryPaths paths, LinkWatch& links, std::ostream& warnings);

    std::int32_t CreateKey(RegKey parent, std::string_view path, RegKey& out) override;
    std::int32_t OpenKey(RegKey parent, std::string_view subKey, RegKey& out) override;
    std::int32_t QueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t& size) override;
    std::int32_t SetValue(RegKey key, std::string_view name, std::uint32_t type, const std::uint8_t* data,
                          std::uint32_t size) override;
    std::int32_t DeleteValue(RegKey key, std::string_view name) override;
    std::int32_t EnumValue(RegKey key, std::uint32_t index, std::uint32_t nameCapacity, std::string& name) override;
    std::int32_t CloseKey(RegKey key) override;

    // The size of the handle table, which makes keys left open visible from outside.
    std::size_t OpenKeyCount() const { return handles_.size(); }

private:
    enum class Root { User, DynData };
    struct OpenedKey {
        Root root;
        std::string path;
    };
    // `predefined` is storage supplied by the caller; keep it alive for as long as the returned
    // pointer is in use.
    const OpenedKey* Resolve(RegKey key, OpenedKey& predefined) const;
    RegKey NewHandle(OpenedKey key);
    bool IsAutostart(const OpenedKey& key, std::string_view name) const;
    std::optional<std::string> AutostartText();
    std::int32_t QueryDynamic(const OpenedKey& key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                              std::uint32_t& size);

    RegistryPaths paths_;
    LinkWatch& links_;
    UserStore store_;
    OwnFolder autostartFolder_;
    std::map<RegKey, OpenedKey> handles_;
    // Counting starts at 0x100, so zero is not the first handle.
    std::uint32_t next_ = 0x100;
};

}  // namespace nubo::linux_platform
