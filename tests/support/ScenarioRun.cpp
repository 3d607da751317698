/*
 * Runs a script through the harness and turns its trace into lines that tests can search. With
 * finds fragments, Has needs a whole line including its time, and InOrder checks a sequence.
 */
#include "tests/support/ScenarioRun.h"

#include <sstream>

#include "programs/harness/Harness.h"

namespace nubo::test {

std::vector<std::string> ScenarioResult::With(std::string_view fragment) const {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.find(fragment) != std::string::npos) out.push_back(l);
    }
    return out;
}

bool ScenarioResult::Has(std::string_view line) const {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

std::string ScenarioResult::Text() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

ScenarioResult RunScript(std::string_view script) {
    std::ostringstream trace;
    std::ostringstream errors;
    ScenarioResult result;
    result.status = RunScenario(script, trace, errors);
    result.errors = errors.str();
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) result.lines.push_back(line);
    return result;
}

::testing::AssertionResult InOrder(const ScenarioResult& result, const std::vector<std::string>& expected) {
    // The position moves past each match and never back, so other lines may lie between the
    // expected ones, but a line expected twice must occur twice. For a trace A, B, A, the list A,
    // A passes and B, B fails. An empty list succeeds.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        bool found = false;
        for (; at < result.lines.size(); ++at) {
            if (result.lines[at] == want) {
                found = true;
                ++at;
                break;
            }
        }
        if (!found) {
            return ::testing::AssertionFailure() << "missing (in order): " << want << "\ntrace:\n" << result.Text();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace nubo::test
