#pragma once
#include <string_view>

namespace nubo {

// The help viewer. Nothing is reported when the viewer or the file is missing.
class Help {
public:
    virtual ~Help() = default;
    virtual void DisplayTopic(std::string_view helpFile) = 0;
};

}  // namespace nubo
