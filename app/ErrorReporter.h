#pragma once
#include <string_view>

namespace nubo {

// The one way the user learns of a failure: a modal message box.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // kind 1 asks Yes or No; any other kind shows OK. Returns the button pressed.
    virtual int ShowError(std::string_view text, int kind) = 0;
};

// The technical-support address that ends every error message.
std::string_view SupportAddress();

}  // namespace nubo
