#pragma once
// The simulated system: family, command line, language, the virtual wall clock and files in memory.
#include <ctime>
#include <map>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SystemInfo.h"

namespace nubo::sim {

class SimWorld;

class SimSystemInfo : public SystemInfo {
public:
    explicit SimSystemInfo(SimWorld& world) : world_(world) {}
    std::uint32_t PlatformId() override { return platformId; }
    std::string CommandLine() override;
    std::string Arguments() override;
    std::string ApplicationTitle() override { return "nubo-sim"; }
    Language UserLanguage() override { return language; }
    void TrimWorkingSet() override;

    std::uint32_t platformId = 2;
    Language language = Language::English;
    std::string exePath = "/usr/bin/nubo";
    std::string arguments;
    // A whole command line given as it is; overrides the two above.
    std::string rawCommandLine;
    bool raw = false;

private:
    SimWorld& world_;
};

class SimClock : public Clock {
public:
    explicit SimClock(SimWorld& world) : world_(world) {}
    std::int64_t Now() override;
    // The virtual zone is UTC.
    std::tm LocalTime(std::int64_t t) override;

private:
    SimWorld& world_;
};

class SimFiles : public Files {
public:
    explicit SimFiles(SimWorld& world) : world_(world) {}
    std::unique_ptr<AppendFile> OpenForAppend(std::string_view path, FileError& error) override;
    std::optional<FileError> Truncate(std::string_view path) override;
    std::optional<std::string> ReadText(std::string_view path, std::size_t bound) override;

    std::map<std::string, std::string, std::less<>> files;
    // Files that exist but cannot be opened for writing.
    std::set<std::string, std::less<>> readOnly;

private:
    SimWorld& world_;
};

}  // namespace nubo::sim
