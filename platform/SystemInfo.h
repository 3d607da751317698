#pragma once
#include <cstdint>
#include <string>

#include "resources/Language.h"

namespace nubo {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // VER_PLATFORM_WIN32_NT for the NT family, VER_PLATFORM_WIN32_WINDOWS for the consumer family.
    virtual std::uint32_t PlatformId() = 0;
    // The whole command line, the program path first (quoted when the platform quotes it).
    virtual std::string CommandLine() = 0;
    // The argument text after the program name, as the platform hands it to the application.
    virtual std::string Arguments() = 0;
    // The program file's name without its extension: the caption of message boxes.
    virtual std::string ApplicationTitle() = 0;
    // The user's language for resources.
    virtual Language UserLanguage() = 0;
    // Gives unused memory back to the system (the working-set trim at the end of start-up).
    virtual void TrimWorkingSet() = 0;
};

}  // namespace nubo
