#pragma once
// The system, clock, files and local-address services on Linux.
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HostInfo.h"
#include "platform/SystemInfo.h"
#include "platform/linux/Links.h"

namespace nubo::linux_platform {

// Russian when the first set of LC_ALL, LC_MESSAGES and LANG starts with "ru".
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language LanguageFromEnvironment();

class LinuxSystemInfo : public SystemInfo {
public:
    // `programPath` is the real program file; `arguments` are the arguments after the program name.
    LinuxSystemInfo(std::string programPath, std::vector<std::string> arguments, bool consumerFamily);
    std::uint32_t PlatformId() override;
    std::string CommandLine() override;
    std::string Arguments() override;
    std::string ApplicationTitle() override;
    Language UserLanguage() override;
    void TrimWorkingSet() override;

private:
    std::string programPath_;
    std::vector<std::string> arguments_;
    bool consumer_;
};

class LinuxClock : public Clock {
public:
    std::int64_t Now() override;
    std::tm LocalTime(std::int64_t t) override;
};

class LinuxFiles : public Files {
public:
    std::unique_ptr<AppendFile> OpenForAppend(std::string_view path, FileError& error) override;
    std::optional<FileError> Truncate(std::string_view path) override;
    std::optional<std::string> ReadText(std::string_view path, std::size_t bound) override;
};

// The watched link's own IPv4 address, as the host lookup of a dial-up machine found it; the
// resolver's address for the host name only where the link has none.
class LinuxHostInfo : public HostInfo {
public:
    explicit LinuxHostInfo(LinkWatch& links) : links_(links) {}
    std::string LocalAddress() override;

private:
    LinkWatch& links_;
};

// The first IPv4 address of interface `name`, dotted; empty when it has none.
std::string InterfaceAddress(const std::string& name);

}  // namespace nubo::linux_platform
