// libFuzzer target for the skin reader: any text is read without undefined behaviour, and what it
// reads back writes out and reads again to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "resources/Dialogs.h"
#include "ui/SkinFile.h"

namespace {

std::string Write(const nubo::SkinFile& file) {
    std::string text;
    for (std::size_t i = 0; i < file.count; ++i) {
        const nubo::SkinRecord& r = file.records[i];
        text += std::to_string(r.x) + ",\n " + std::to_string(r.y) + ", " + std::to_string(r.width) + "," +
                std::to_string(r.height) + "\r\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nubo::SkinFile file = nubo::ParseSkinFile(text);
    if (file.count > nubo::kSkinRecordCount) std::abort();
    if (file.status == nubo::SkinStatus::Complete && file.count != nubo::kSkinRecordCount) std::abort();
    if (file.status == nubo::SkinStatus::Malformed) return 0;

    // In pixels a record keeps its converted size unless its far edge stopped at the range's end.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (std::size_t i = 0; i < file.count; ++i) {
        const nubo::SkinRecord& record = file.records[i];
        const nubo::Rect r = nubo::SkinRecordToPixels(record);
        if (r.right != kMax && r.right != kMin && r.Width() != nubo::DluToPixelsX(record.width)) std::abort();
        if (r.bottom != kMax && r.bottom != kMin && r.Height() != nubo::DluToPixelsY(record.height)) std::abort();
    }

    const nubo::SkinFile again = nubo::ParseSkinFile(Write(file));
    if (again.status != file.status || again.count != file.count) std::abort();
    for (std::size_t i = 0; i < file.count; ++i) {
        if (!(again.records[i] == file.records[i])) std::abort();
    }
    return 0;
}
