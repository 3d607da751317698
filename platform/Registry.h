#pragma once
// The per-user key-value store and, on the consumer family, the dynamic statistics branch.
// Results are the registry's: 0 (ERROR_SUCCESS) on success, an error code otherwise.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Handle.h"

namespace nubo {

// An open key of the store.
using RegKey = Handle<struct RegKeyKind>;
inline constexpr RegKey HKEY_CURRENT_USER{0x80000001u};
inline constexpr RegKey HKEY_DYN_DATA{0x80000006u};

class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key below `parent`, creating it (empty) when it does not exist.
    virtual std::int32_t CreateKey(RegKey parent, std::string_view path, RegKey& out) = 0;
    // Opens an existing key for reading.
    virtual std::int32_t OpenKey(RegKey parent, std::string_view subKey, RegKey& out) = 0;
    // Copies the value's data into `data` when it fits in `size` bytes; `size` becomes the data's
    // size. On any failure nothing is copied. The type is reported but callers need not look at it.
    virtual std::int32_t QueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                                    std::uint32_t& size) = 0;
    virtual std::int32_t SetValue(RegKey key, std::string_view name, std::uint32_t type, const std::uint8_t* data,
                                  std::uint32_t size) = 0;
    virtual std::int32_t DeleteValue(RegKey key, std::string_view name) = 0;
    // The name of the value at `index`, at most `nameCapacity` - 1 characters;
    // ERROR_NO_MORE_ITEMS past the last one.
    virtual std::int32_t EnumValue(RegKey key, std::uint32_t index, std::uint32_t nameCapacity, std::string& name) = 0;
    virtual std::int32_t CloseKey(RegKey key) = 0;
};

}  // namespace nubo
