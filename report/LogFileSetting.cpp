#include "report/LogFileSetting.h"

#include "platform/linux/LinuxRegistry.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/Settings.h"
#include "settings/SettingsKey.h"

namespace nubo::report {

std::string SettingsLogFile(const std::string& storeFolder, std::ostream& warnings) {
    // The registry serves the statistics branch from the links too; nothing here asks for it.
    linux_platform::LinkWatch links(linux_platform::LinkScanner(linux_platform::LinuxRoots{}, {}));
    linux_platform::LinuxRegistry registry(linux_platform::RegistryPaths{storeFolder, {}}, links, warnings);
    std::string path = Settings{}.log_file;
    const RegistryKey key = RegistryKey::Open(registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (key) {
        if (auto stored = QueryText(registry, key.Get(), "log_file")) path = std::move(*stored);
    }
    return path;
}

}  // namespace nubo::report
