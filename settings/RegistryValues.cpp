/*
 * Converts settings between C++ values and raw registry bytes: numbers as four little-endian
 * bytes, texts with a closing null. A failed query yields an empty optional, so a caller can keep
 * its default; the outcome of a write is not reported.
 */
#include "settings/RegistryValues.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"

namespace nubo {

// A single stored byte 0xFF reads as 255, while four of them read as -1.
std::optional<std::int32_t> QueryNumber(Registry& registry, RegKey key, std::string_view name) {
    std::array<std::uint8_t, kNumberBufferSize> buffer{};
    std::uint32_t size = kNumberBufferSize;
    std::uint32_t type = 0;
    if (registry.QueryValue(key, name, &type, buffer.data(), size) != ERROR_SUCCESS) return std::nullopt;
    // Shorter data is zero-extended: the buffer starts zeroed.
    return static_cast<std::int32_t>(UnpackLe32(buffer.data()));
}

std::optional<std::string> QueryText(Registry& registry, RegKey key, std::string_view name) {
    std::vector<std::uint8_t> buffer(kTextBufferSize, 0);
    std::uint32_t size = kTextBufferSize;
    std::uint32_t type = 0;
    if (registry.QueryValue(key, name, &type, buffer.data(), size) != ERROR_SUCCESS) return std::nullopt;
    const auto* chars = reinterpret_cast<const char*>(buffer.data());
    // The size limits the scan too, so data without a null is still bounded. A stored "main.skn"
    // takes nine bytes and gives length 8.
    std::size_t length = 0;
    while (length < size && chars[length] != '\0') ++length;
    return std::string(chars, length);
}

void SetNumber(Registry& registry, RegKey key, std::string_view name, std::int32_t value) {
    const std::array<std::uint8_t, 4> data = PackLe32(static_cast<std::uint32_t>(value));
    registry.SetValue(key, name, REG_DWORD, data.data(), 4);
}

void SetText(Registry& registry, RegKey key, std::string_view name, std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    // The null counts in the stored size, so an empty text takes one byte.
    data.push_back(0);
    registry.SetValue(key, name, REG_SZ, data.data(), static_cast<std::uint32_t>(data.size()));
}

}  // namespace nubo
