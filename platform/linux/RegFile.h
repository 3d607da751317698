#pragma once
// The per-user store's file: REGEDIT4 text with [HKEY_CURRENT_USER\...] sections and
// "name"=dword:, "name"="text" and hex(N): values, so that paths, names and types all survive.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nubo::linux_platform {

struct RegValue {
    std::string name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const RegValue&) const = default;
};

class RegStore;

struct RegStoreKey {
    std::string path;              // below HKEY_CURRENT_USER, as first written
    std::vector<RegValue> values;  // in the order they were made; changed only through RegStore
    bool operator==(const RegStoreKey& o) const { return path == o.path && values == o.values; }

private:
    friend class RegStore;
    std::unordered_map<std::string, std::size_t> index_;  // folded name -> place in `values`
};

// Key paths and value names compare without regard to letter case, as the registry's do.
bool SameName(std::string_view a, std::string_view b);

class RegStore {
public:
    RegStoreKey* FindKey(std::string_view path);
    const RegStoreKey* FindKey(std::string_view path) const;
    RegStoreKey& AddKey(std::string_view path);  // the existing key when there is one

    static RegValue* FindValue(RegStoreKey& key, std::string_view name);
    static const RegValue* FindValue(const RegStoreKey& key, std::string_view name);
    // Replaces the value's type and data, keeping its place; appends a new one.
    static void Put(RegStoreKey& key, RegValue value);
    static bool Remove(RegStoreKey& key, std::string_view name);

    const std::vector<RegStoreKey>& Keys() const { return keys_; }
    bool operator==(const RegStore& o) const { return keys_ == o.keys_; }

private:
    // Lookups go through indexes of folded names, so that reading a store is linear in its size.
    std::vector<RegStoreKey> keys_;
    std::unordered_map<std::string, std::size_t> index_;  // folded path -> place in `keys_`
};

// Nothing when the text is not a store file; `error` then says which line is wrong.
std::optional<RegStore> ParseRegFile(std::string_view text, std::string& error);
std::string FormatRegFile(const RegStore& store);

}  // namespace nubo::linux_platform
