// The consumer family's counters: the dial-up adapter's values in the dynamic statistics branch,
// HKEY_DYN_DATA\PerfStats, with its provider list StartSrv and its counters StatData.
#include <array>
#include <string>

#include "app/ErrorReporter.h"
#include "monitor/StatSource.h"
#include "platform/LittleEndian.h"
#include "platform/Platform.h"
#include "platform/WinTypes.h"
#include "settings/RegistryKey.h"

namespace nubo {
namespace {

constexpr std::uint32_t kProviderNameChars = 1000;
constexpr std::uint32_t kMaxProviders = 1000;

std::string KeyMessage(const char* what) {
    return SorryMessage(what,
                        ".\nSome connection information would be unavilable.\n\nSome of the possible reasons:\n"
                        "1. Nubo doesn't support your Windows version\n2. RAS hasn't been installed properly");
}

}  // namespace

int CStatSource::ReadCounter(const std::string& name, std::uint32_t& value) {
    if (!statDataKey) return 0;
    std::array<std::uint8_t, 4> data{};
    std::uint32_t size = 4;
    if (platform_.registry.QueryValue(statDataKey, name, nullptr, data.data(), size) != ERROR_SUCCESS) return 0;
    // Shorter data is zero-extended.
    value = UnpackLe32(data.data());
    return 1;
}

int CStatSource::InitRegistry() {
    Registry& registry = platform_.registry;
    // The two listing keys close when Init ends, whichever way it ends; StatData stays open.
    const RegistryKey perfStats = RegistryKey::Open(registry, HKEY_DYN_DATA, "PerfStats");
    if (!perfStats) {
        errors_.ShowError(KeyMessage("open PerfStats key"), ErrorKind::Notice);
        return 0;
    }
    const RegistryKey startSrv = RegistryKey::Open(registry, perfStats.Get(), "StartSrv");
    if (!startSrv) {
        // The message has always called the key StatSrv.
        errors_.ShowError(KeyMessage("open StatSrv key"), ErrorKind::Notice);
        return 0;
    }
    RegKey statData;
    if (registry.OpenKey(perfStats.Get(), "StatData", statData) != ERROR_SUCCESS) {
        errors_.ShowError(KeyMessage("open StatData key"), ErrorKind::Notice);
        return 0;
    }
    statDataKey = statData;

    for (std::uint32_t index = 0; index < kMaxProviders; ++index) {
        std::string provider;
        const std::int32_t result = registry.EnumValue(startSrv.Get(), index, kProviderNameChars, provider);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS) {
            errors_.ShowError(KeyMessage("obtain some information from Registry"), ErrorKind::Notice);
            return 0;
        }
        std::uint32_t ignored = 0;
        if (ReadCounter(provider + "\\BytesXmit", ignored) == 1) {
            adapterPrefix = provider + "\\";
            break;
        }
    }

    // A failed read keeps the old baseline; the later samples of the same name fail as well.
    ReadCounter(adapterPrefix + "BytesXmit", baseSent);
    ReadCounter(adapterPrefix + "BytesRecvd", baseReceived);
    return 1;
}

int CStatSource::ReadRawRegistry() {
    std::uint32_t raw = 0;
    if (ReadCounter(adapterPrefix + "BytesXmit", raw) == 0) return 0;
    bytesSent = raw - baseSent;
    if (ReadCounter(adapterPrefix + "BytesRecvd", raw) == 0) return 0;
    bytesReceived = raw - baseReceived;
    return 1;
}

void CStatSource::ResetBaselineRegistry() {
    ReadCounter(adapterPrefix + "BytesXmit", baseSent);
    ReadCounter(adapterPrefix + "BytesRecvd", baseReceived);
    firstSample = 1;
}

int CStatSource::ReadConnectSpeedRegistry() {
    std::uint32_t speed = 0;
    if (ReadCounter(adapterPrefix + "ConnectSpeed", speed) == 0) return 0;
    connectSpeedBps = speed;
    connectSpeedBytes = speed >> 3;
    return 1;
}

}  // namespace nubo
