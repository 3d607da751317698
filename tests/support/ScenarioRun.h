#pragma once
// Runs a scenario in-process and gives its trace to a test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace nubo::test {

struct ScenarioResult {
    int status = 0;
    std::vector<std::string> lines;  // "TIME KIND ..."
    std::string errors;

    // The lines that contain `fragment`, in order.
    std::vector<std::string> With(std::string_view fragment) const;
    bool Has(std::string_view line) const;
    std::string Text() const;
};

ScenarioResult RunScript(std::string_view script);

// Checks that `expected` lines all occur in `lines`, in this order (others may come between).
::testing::AssertionResult InOrder(const ScenarioResult& result, const std::vector<std::string>& expected);

}  // namespace nubo::test
