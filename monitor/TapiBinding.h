#pragma once
// The telephony library bound on first use: the first operation called loads it (once for all of
// them; a failed load is not retried) and each operation looks up its entry point once by name.
// An operation that cannot be bound does nothing and returns LINEERR_OPERATIONUNAVAIL.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Telephony.h"

namespace nubo {

class TapiBinding {
public:
    explicit TapiBinding(TapiLoader& loader) : loader_(loader) {}

    std::int32_t LineInitialize(LineApp& app, std::string_view appName, std::uint32_t& deviceCount);
    std::int32_t LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low, std::uint32_t high,
                                         std::uint32_t& agreed, std::uint32_t& extensionId);
    std::int32_t LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t version, std::uint32_t extVersion,
                                LineDevCaps& caps);
    std::int32_t LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t version,
                          std::uint32_t extVersion, std::uint32_t privileges, std::uint32_t mediaModes);
    std::int32_t LineGetNewCalls(LineHandle line, std::uint32_t address, std::uint32_t select, LineCallList& list);
    std::int32_t LineGetCallInfo(CallHandle call, LineCallInfo& info);
    std::int32_t LineShutdown(LineApp app);

private:
    enum class Entry : std::size_t { Initialize, Negotiate, GetDevCaps, Open, GetNewCalls, GetCallInfo, Shutdown };
    enum class Binding : std::uint8_t { NotLookedUp, Bound, Missing };
    static constexpr std::size_t kEntryCount = 7;

    // The library when `entry` is bound, else null.
    TapiLibrary* Bind(Entry entry);

    TapiLoader& loader_;
    bool loadTried_ = false;
    std::unique_ptr<TapiLibrary> library_;  // stays loaded once it is
    std::array<Binding, kEntryCount> entries_{};
};

}  // namespace nubo
