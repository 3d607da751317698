#pragma once
#include <string_view>

#include "resources/Messages.h"

namespace nubo {

// What a message box offers: OK alone, or Yes and No.
enum class ErrorKind { Notice, YesNo };

// The one way the user learns of a failure: a modal message box.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // Returns the button pressed.
    virtual int ShowError(std::string_view text, ErrorKind kind) = 0;
};

}  // namespace nubo
