#pragma once
// The scenario language of the harness: setup commands before `start`, then input and time
// commands that drive the running program. See docs/scenarios.md.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nubo::sim {

class SimPlatform;

struct ScenarioLine {
    int number = 0;
    std::vector<std::string> words;
};

// Splits a line into words: blanks separate, double quotes group (with C escapes), # starts a comment.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error);

class Scenario {
public:
    using Handler = std::function<void(Scenario&, const std::vector<std::string>&)>;

    Scenario(SimPlatform& sim, std::ostream& errors);

    // Reads the script; false (with a message) on a line that cannot be split or names no command.
    bool Load(std::string_view script);
    // Runs the commands before `start`; false when the script has no `start` or a command failed.
    bool RunSetup();
    // Runs one command after `start`; false at the end of the script or after a failure.
    bool Step();
    bool Failed() const { return failed_; }

    void Register(const std::string& name, Handler handler);
    // The handler registered for `name`, or nullptr; lets a command set extend another's command.
    const Handler* Find(const std::string& name) const;
    // The folder that relative host paths in the script are taken from (empty: the working folder).
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }
    // For handlers: report a bad command; the script stops.
    void Fail(const std::string& message);
    SimPlatform& Sim() { return sim_; }

    // Argument helpers; they Fail on bad input and return a neutral value.
    long long Number(const std::vector<std::string>& words, std::size_t index);
    const std::string& Word(const std::vector<std::string>& words, std::size_t index);

private:
    bool Execute(const ScenarioLine& line);

    SimPlatform& sim_;
    std::ostream& errors_;
    std::map<std::string, Handler> handlers_;
    std::vector<ScenarioLine> lines_;
    std::size_t next_ = 0;
    int currentLine_ = 0;
    bool failed_ = false;
    bool started_ = false;
    std::string folder_;
};

// The command sets, each in its own file.
void RegisterSetupCommands(Scenario& scenario);
void RegisterInputCommands(Scenario& scenario);
void RegisterLogCommands(Scenario& scenario);
void RegisterPrefsCommands(Scenario& scenario);
// Caption presses, drags and mouse moves over the window, and host files copied in; after the input set.
void RegisterPlacementCommands(Scenario& scenario);
void RegisterStatsCommands(Scenario& scenario);
void RegisterDrawCommands(Scenario& scenario);

}  // namespace nubo::sim
