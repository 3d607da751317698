#pragma once
// The skin file: up to 21 records of four comma-separated integers in dialog units.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"

namespace nubo {

inline constexpr std::size_t kSkinRecordCount = 21;

// One record as written in the file: x, y, width, height in dialog units.
struct SkinRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const SkinRecord&, const SkinRecord&) = default;
};

enum class SkinStatus {
    Complete,    // all 21 records were read; the rest of the text is ignored
    EndedEarly,  // the text ended before record 21 was complete; `count` records were read
    Malformed,   // a record that is not four integers joined by commas; nothing is to be applied
};

struct SkinFile {
    SkinStatus status = SkinStatus::EndedEarly;
    std::size_t count = 0;  // records read in full
    std::array<SkinRecord, kSkinRecordCount> records{};
};

// Reads the records of a skin file's text. Numbers are optionally signed decimals within the
// 32-bit range; a comma follows its number directly and may be followed by white space; records
// are separated by white space.
SkinFile ParseSkinFile(std::string_view text);

// A record in pixels relative to the client area (x and width x 1.5, y and height x 1.63,
// truncated). Sums that leave the 32-bit range stop at its ends.
Rect SkinRecordToPixels(const SkinRecord& record);

}  // namespace nubo
