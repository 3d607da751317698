#pragma once
#include "platform/MessageBox.h"

namespace nubo::qt {

// Application-modal message boxes; the event loop, and so every window timer, runs on meanwhile.
class QtMessageBoxes : public MessageBoxes {
public:
    int Show(std::string_view text, std::string_view caption, std::uint32_t type) override;
};

}  // namespace nubo::qt
