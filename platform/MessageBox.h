#pragma once
#include <cstdint>
#include <string_view>

namespace nubo {

// Application-modal message boxes. Timer ticks keep arriving while one is open.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // `type` combines MB_OK or MB_YESNO with an icon flag; returns IDOK, IDYES or IDNO.
    virtual int Show(std::string_view text, std::string_view caption, std::uint32_t type) = 0;
};

}  // namespace nubo
