#pragma once
// An in-memory registry with the store's exact rules: open-or-create, a query copies only when the
// data fits the caller's preset size, no type check, values listed in the order they were made.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace nubo::sim {

class SimWorld;

struct SimValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

class SimRegistry : public Registry {
public:
    explicit SimRegistry(SimWorld& world) : world_(world) {}

    std::int32_t CreateKey(RegKey parent, std::string_view path, RegKey& out) override;
    std::int32_t OpenKey(RegKey parent, std::string_view subKey, RegKey& out) override;
    std::int32_t QueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t& size) override;
    std::int32_t SetValue(RegKey key, std::string_view name, std::uint32_t type, const std::uint8_t* data,
                          std::uint32_t size) override;
    std::int32_t DeleteValue(RegKey key, std::string_view name) override;
    std::int32_t EnumValue(RegKey key, std::uint32_t index, std::uint32_t nameCapacity, std::string& name) override;
    std::int32_t CloseKey(RegKey key) override;

    // For the scenario: full paths like "HKCU\Software\Brindle\Nubo".
    void Put(const std::string& keyPath, const std::string& name, SimValue value);
    void Remove(const std::string& keyPath, const std::string& name);
    void RemoveKey(const std::string& keyPath);
    // Makes the key when it does not exist; its values stay as they are.
    void AddKey(const std::string& keyPath);
    const SimValue* Get(const std::string& keyPath, const std::string& name) const;
    std::size_t OpenKeyCount() const { return handles_.size(); }
    // Every call the program made, one line each ("query NAME SIZE", "set NAME", "create PATH", ...),
    // so a test can check the order in which values are read and written.
    std::vector<std::string> calls;

private:
    struct Key {
        std::vector<std::pair<std::string, SimValue>> values;  // in creation order
    };
    Key* Resolve(RegKey key);
    std::string PathOf(RegKey key) const;
    static std::string Canon(std::string path);
    std::vector<std::pair<std::string, SimValue>>::iterator FindValue(Key& key, std::string_view name);

    SimWorld& world_;
    std::map<std::string, Key> keys_;           // by canonical (lower-case) path
    std::map<std::string, std::string> shown_;  // canonical path -> path as first written
    std::map<RegKey, std::string> handles_;
    std::uint32_t nextHandle_ = 0x100;
};

}  // namespace nubo::sim
