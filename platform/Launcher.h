#pragma once
#include <string>
#include <vector>

namespace nubo {

// One outside program to start: the command line as the system's own tools know it, and the same
// split into an argument vector. The vector is what runs; no shell ever sees the text, so an
// argument holding blanks, quotes or `$(...)` stays one argument.
struct LaunchRequest {
    std::string commandLine;
    std::vector<std::string> argv;
    int show = 1;  // SW_SHOWNORMAL or SW_HIDE
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program and returns at once; false when it could not be started.
    virtual bool Start(const LaunchRequest& request) = 0;
};

}  // namespace nubo
