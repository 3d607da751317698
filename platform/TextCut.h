#pragma once
// Bounding a UTF-8 text to a number of bytes without splitting a character, so that no cut name
// ends in a lone lead byte in a status line, a tip or the log.
#include <cstddef>
#include <string_view>

namespace nubo {

// The longest start of `text` of at most `bytes` bytes that ends on a character boundary. A text
// that is not UTF-8 there (more continuation bytes than a character holds) is cut at `bytes`.
constexpr std::string_view CutAtCharBoundary(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u; ++back) --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) end = bytes;
    return text.substr(0, end);
}

}  // namespace nubo
