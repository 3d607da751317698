/*
 * Parses a script into numbered word lists, then runs them one at a time through a map from
 * command name to handler. Load comes first, then RunSetup, which runs the lines up to `start`;
 * Step goes on from the same position, one line per call, through the hook that the constructor
 * puts into the simulated world. A failure is sticky: the first one is printed with its line
 * number, and Step runs nothing after it.
 */
#include "platform/sim/Scenario.h"

#include <charconv>

#include "platform/sim/SimPlatform.h"

namespace nubo::sim {

// A # starts a comment only where a word could begin, so a#b is one word. A quoted word ends at
// its closing quote even without a blank after it: "a b"c gives the two words a b and c. An empty
// pair of quotes gives an empty word.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    switch (e) {
                        case 'n':
                            d = '\n';
                            break;
                        case 'r':
                            d = '\r';
                            break;
                        case 't':
                            d = '\t';
                            break;
                        case '0':
                            d = '\0';
                            break;
                        default:
                            // Any other escaped character stands for itself, which is how a quote
                            // or a backslash gets into a quoted word.
                            d = e;
                            break;
                    }
                }
                word += d;
            }
            if (!closed) {
                error = "unclosed quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

Scenario::Scenario(SimPlatform& sim, std::ostream& errors) : sim_(sim), errors_(errors) {
    RegisterSetupCommands(*this);
    RegisterInputCommands(*this);
    RegisterLogCommands(*this);
    RegisterPrefsCommands(*this);
    // Has to follow the input set: it copies the `window` handler found at that moment into its
    // own, which then replaces it in the map.
    RegisterPlacementCommands(*this);
    RegisterStatsCommands(*this);
    RegisterDrawCommands(*this);
    // The hook holds this object's address, so the scenario must stay in place for as long as the
    // world may call it.
    sim_.world.stepScript = [this] { return Step(); };
}

void Scenario::Register(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

const Scenario::Handler* Scenario::Find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

void Scenario::Fail(const std::string& message) {
    if (!failed_) errors_ << "scenario line " << currentLine_ << ": " << message << '\n';
    failed_ = true;
}

bool Scenario::Load(std::string_view script) {
    int number = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view text = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        ++number;
        std::string error;
        auto words = SplitWords(text, error);
        if (!words) {
            errors_ << "scenario line " << number << ": " << error << '\n';
            return false;
        }
        if (words->empty()) continue;
        // `start` has no handler and is let through for RunSetup and Step to treat. Names are
        // checked here so that the lookup in Execute finds a handler for each line that reaches
        // it.
        if (handlers_.count(words->front()) == 0 && words->front() != "start") {
            errors_ << "scenario line " << number << ": unknown command '" << words->front() << "'\n";
            return false;
        }
        lines_.push_back(ScenarioLine{number, std::move(*words)});
    }
    return true;
}

bool Scenario::Execute(const ScenarioLine& line) {
    currentLine_ = line.number;
    handlers_.at(line.words.front())(*this, line.words);
    return !failed_;
}

bool Scenario::RunSetup() {
    while (next_ < lines_.size()) {
        const ScenarioLine& line = lines_[next_++];
        if (line.words.front() == "start") {
            started_ = true;
            return true;
        }
        if (!Execute(line)) return false;
    }
    errors_ << "scenario: no 'start' command\n";
    failed_ = true;
    return false;
}

bool Scenario::Step() {
    if (failed_ || next_ >= lines_.size()) return false;
    // The position moves on before the command runs, so a handler that leads back into Step gets
    // the following line, not its own again.
    const ScenarioLine& line = lines_[next_++];
    if (line.words.front() == "start") {
        currentLine_ = line.number;
        Fail("'start' given twice");
        return false;
    }
    return Execute(line);
}

const std::string& Scenario::Word(const std::vector<std::string>& words, std::size_t index) {
    static const std::string kEmpty;
    if (index >= words.size()) {
        Fail("'" + words.front() + "' needs more arguments");
        return kEmpty;
    }
    return words[index];
}

long long Scenario::Number(const std::vector<std::string>& words, std::size_t index) {
    const std::string& w = Word(words, index);
    // Any earlier failure ends here too, so a handler can read several arguments and check Failed
    // once afterwards.
    if (failed_) return 0;
    long long value = 0;
    int base = 10;
    std::string_view digits = w;
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    // The sign is already off, so -0x10 gives -16. A bare 0x is too short to count as a prefix: it
    // is read as decimal, stops at the x and fails.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty()) {
        Fail("'" + w + "' is not a number");
        return 0;
    }
    return negative ? -value : value;
}

}  // namespace nubo::sim
