#pragma once
// Reading and writing the two kinds of stored values with the store's exact rules: the caller's
// buffer size is preset before every query, nothing is copied on failure, the type is not checked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace nubo {

inline constexpr std::uint32_t kNumberBufferSize = 4;
inline constexpr std::uint32_t kTextBufferSize = 1000;

// A number of up to four bytes, zero-extended when shorter; nothing when the query fails.
std::optional<std::int32_t> QueryNumber(Registry& registry, RegKey key, std::string_view name);
// A text of at most 999 bytes, up to its first terminating null; nothing when the query fails.
std::optional<std::string> QueryText(Registry& registry, RegKey key, std::string_view name);

void SetNumber(Registry& registry, RegKey key, std::string_view name, std::int32_t value);
// Stores the text with its terminating null.
void SetText(Registry& registry, RegKey key, std::string_view name, std::string_view text);

}  // namespace nubo
