#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nubo {

// One argument of a formatted string-table entry: a text, a whole number or a real.
class FormatArg {
public:
    enum class Kind { Text, Whole, Real };

    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text == nullptr ? "" : text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : kind_(Kind::Whole), whole_(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : kind_(Kind::Real), real_(value) {}

    Kind kind() const { return kind_; }
    std::string_view text() const { return text_; }
    std::int64_t whole() const { return whole_; }
    double real() const { return real_; }

private:
    Kind kind_;
    std::string_view text_;
    std::int64_t whole_ = 0;
    double real_ = 0;
};

// The conversions the string table uses: %s, %d, %.Nf and %%. Each conversion takes the next
// argument and writes it as the kind it is, so a table entry can never read an argument as
// something it is not; a conversion with no argument left writes nothing, and any other '%'
// sequence stays as written.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// The conversions of `format` in order, one letter each ("sd" for "%s ... %d"), %% left out.
std::string ConversionsOf(std::string_view format);

template <typename... Args>
std::string FormatString(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

}  // namespace nubo
