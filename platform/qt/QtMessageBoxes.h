#pragma once
#include "platform/MessageBox.h"

namespace nubo::qt {

class QtDialogHost;

// Application-modal message boxes; the event loop, and so every window timer, runs on meanwhile.
// A box belongs to the innermost shown dialog of `dialogs`: it stays above it, centred on it.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(const QtDialogHost* dialogs = nullptr) : dialogs_(dialogs) {}
    int Show(std::string_view text, std::string_view caption, std::uint32_t type) override;

private:
    const QtDialogHost* dialogs_;
};

}  // namespace nubo::qt
