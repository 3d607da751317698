#pragma once
// Names for the cases of parameterised tests, so a failure names the case instead of its bytes.
#include <string>
#include <string_view>

namespace nubo::test {

// `text` as a test-name part: letters and digits stay, '-' reads "Minus", anything else goes.
inline std::string ParamName(std::string_view text) {
    std::string out;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += c;
        } else if (c == '-') {
            out += "Minus";
        }
    }
    return out.empty() ? std::string("Empty") : out;
}

inline std::string ParamName(std::string_view word, long long number) {
    return ParamName(std::string(word) + std::to_string(number));
}

}  // namespace nubo::test
