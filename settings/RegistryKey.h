#pragma once
// An open registry key that closes itself.
#include <string_view>
#include <utility>

#include "platform/Registry.h"
#include "platform/WinTypes.h"

namespace nubo {

class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(Registry& registry, RegKey key) : registry_(&registry), key_(key) {}
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept
        : registry_(std::exchange(other.registry_, nullptr)), key_(std::exchange(other.key_, RegKey{})) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        if (this != &other) {
            Close();
            registry_ = std::exchange(other.registry_, nullptr);
            key_ = std::exchange(other.key_, RegKey{});
        }
        return *this;
    }
    ~RegistryKey() { Close(); }

    // Opens or creates `path` below `root`; an empty key when that fails.
    static RegistryKey Create(Registry& registry, RegKey root, std::string_view path) {
        RegKey key;
        if (registry.CreateKey(root, path, key) != ERROR_SUCCESS) return {};
        return RegistryKey(registry, key);
    }
    // Opens an existing key for reading; an empty key when that fails.
    static RegistryKey Open(Registry& registry, RegKey parent, std::string_view subKey) {
        RegKey key;
        if (registry.OpenKey(parent, subKey, key) != ERROR_SUCCESS) return {};
        return RegistryKey(registry, key);
    }

    explicit operator bool() const { return registry_ != nullptr; }
    RegKey Get() const { return key_; }

    void Close() {
        if (registry_ != nullptr) registry_->CloseKey(key_);
        registry_ = nullptr;
        key_ = RegKey{};
    }

private:
    Registry* registry_ = nullptr;
    RegKey key_;
};

}  // namespace nubo
