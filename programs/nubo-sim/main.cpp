// nubo-sim SCENARIO: the whole program on the simulated platform, printing its trace.
// nubo-sim --live --seconds N [options] [-- ARGS]: the program on the real links and clock with the
// simulated user interface, for N seconds.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "programs/harness/Harness.h"

namespace {

constexpr const char* kUsage =
    "usage: nubo-sim SCENARIO\n"
    "       nubo-sim --live --seconds N [--script FILE] [--sys DIR] [--proc DIR] [--run DIR] [--ppp DIR]\n"
    "                 [--trace-counters] [-- ARGS]\n";

// Reads the whole file unchanged, in binary mode. On failure it prints the reason itself and
// leaves out as it was, so callers only return their exit code.
bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nubo-sim: cannot read " << path << '\n';
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

int RunLiveFromArgs(int argc, char** argv) {
    nubo::LiveOptions options;
    bool haveSeconds = false;
    // Starts at 2 because argv[1] is the "--live" that led here.
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") {
            // Everything after "--" belongs to the program, even words that look like options of
            // this one. Without this, "-- --seconds" would be read here.
            for (++i; i < argc; ++i) options.programArguments.emplace_back(argv[i]);
            break;
        }
        // The one option without a value, so it is tested before the next word is taken as one.
        if (word == "--trace-counters") {
            options.traceCounters = true;
            continue;
        }
        // From here on each word needs a value; an option left last on the line gets the usage
        // text.
        if (i + 1 >= argc) {
            std::cerr << kUsage;
            return 2;
        }
        const char* value = argv[++i];
        if (word == "--seconds") {
            char* end = nullptr;
            const long seconds = std::strtol(value, &end, 10);
            // end == value means no digits were read, and a character left over refuses "90s". The
            // limit of 86400 is one day.
            if (end == value || *end != '\0' || seconds < 1 || seconds > 86400) {
                std::cerr << "nubo-sim: --seconds takes 1 to 86400\n";
                return 2;
            }
            options.seconds = static_cast<int>(seconds);
            haveSeconds = true;
        } else if (word == "--script") {
            // The script is read while parsing, so an unreadable one stops the run before it
            // starts.
            if (!ReadFile(value, options.script)) return 2;
        } else if (word == "--sys") {
            options.roots.sys = value;
        } else if (word == "--proc") {
            options.roots.proc = value;
        } else if (word == "--run") {
            options.roots.run = value;
        } else if (word == "--ppp") {
            options.roots.etcPpp = value;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    // There is no default length: a live run must be told when to end.
    if (!haveSeconds) {
        std::cerr << "nubo-sim: --live needs --seconds N\n";
        return 2;
    }
    // On the real clock a watcher reads the trace as it comes: each line leaves at once.
    std::cout << std::unitbuf;
    return nubo::RunLive(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--live") return RunLiveFromArgs(argc, argv);
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    std::string script;
    if (!ReadFile(argv[1], script)) return 2;
    // The scenario's own folder goes along with its text: "tests/a.txt" passes "tests".
    return nubo::RunScenario(script, std::cout, std::cerr, std::filesystem::path(argv[1]).parent_path().string());
}
