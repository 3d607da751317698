// nubo-report: time online and traffic per day, month or billing period from Nubo's connection log.
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/UserStore.h"
#include "report/Report.h"
#include "report/SystemZone.h"

namespace {

// The page of --show goes to the user's runtime folder, else to ~/.cache/nubo.
std::string PageFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute path counts, here and for XDG_CACHE_HOME; a relative one is passed over as
    // if unset. The runtime folder is used as it is, without a subfolder.
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder =
        cache != nullptr && cache[0] == '/' ? std::string(cache) : std::string(home ? home : "") + "/.cache";
    ::mkdir(folder.c_str(), 0700);
    // mkdir makes one level at a time, hence the two calls. Their results are ignored because the
    // folders usually exist already. Mode 0700 keeps them to the user.
    folder += "/nubo";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    // This must come before the first input or output on the standard streams.
    std::ios::sync_with_stdio(false);
    const nubo::report::SystemZone zone;
    nubo::report::ReportContext context;
    context.language = nubo::linux_platform::LanguageFromEnvironment();
    context.storeFolder = nubo::linux_platform::ConfigHome() + "/nubo";
    // The context keeps only the address, so zone has to outlive the report.
    context.zone = &zone;
    context.standardInput = &std::cin;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        // The folder is worked out, and perhaps created, only when a page will be shown.
        if (a == "--show") context.pageFolder = PageFolder();
    }
    context.openPage = [](const std::string& path) { return nubo::linux_platform::SpawnDetached({"xdg-open", path}); };
    return nubo::report::RunReport(args, context, std::cout, std::cerr);
}
