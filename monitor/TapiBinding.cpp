/*
 * Forwards telephony calls to a library loaded on demand, turning a missing library or entry point
 * into an error code. Each public operation passes its own slot to Bind, gets back the library or
 * null, and hands arguments and result through unchanged. The slot indexes both the name table and
 * the cached lookup state. The order of the telephony calls themselves, such as initializing
 * before opening a line, is left to the caller.
 */
#include "monitor/TapiBinding.h"

#include "platform/WinTypes.h"

namespace nubo {
namespace {

// Must keep the order of Entry, which indexes it: Entry::Open is 3 and picks "lineOpenA". A new
// operation also needs a larger kEntryCount.
constexpr std::array<std::string_view, 7> kEntryNames = {
    "lineInitialize",  "lineNegotiateAPIVersion", "lineGetDevCapsA", "lineOpenA",
    "lineGetNewCalls", "lineGetCallInfoA",        "lineShutdown",
};

}  // namespace

TapiLibrary* TapiBinding::Bind(Entry entry) {
    if (!loadTried_) {
        // Set before the outcome is known, because a null library_ alone cannot tell a failed load
        // from one not yet tried.
        loadTried_ = true;
        library_ = loader_.Load("TAPI32.DLL");
    }
    if (!library_) return nullptr;
    // A reference, so that the result below is stored in the cache. Value-initialized slots start
    // as NotLookedUp, the enumerator with value 0.
    Binding& binding = entries_[static_cast<std::size_t>(entry)];
    if (binding == Binding::NotLookedUp) {
        binding =
            library_->HasEntryPoint(kEntryNames[static_cast<std::size_t>(entry)]) ? Binding::Bound : Binding::Missing;
    }
    // One missing entry point disables only its own operation; the others can still bind.
    return binding == Binding::Bound ? library_.get() : nullptr;
}

// When unbound, `app` and `deviceCount` are left as the caller set them, so the result must be
// checked before either is used.
std::int32_t TapiBinding::LineInitialize(LineApp& app, std::string_view appName, std::uint32_t& deviceCount) {
    TapiLibrary* library = Bind(Entry::Initialize);
    return library != nullptr ? library->LineInitialize(app, appName, deviceCount) : LINEERR_OPERATIONUNAVAIL;
}

std::int32_t TapiBinding::LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low,
                                                  std::uint32_t high, std::uint32_t& agreed,
                                                  std::uint32_t& extensionId) {
    TapiLibrary* library = Bind(Entry::Negotiate);
    return library != nullptr ? library->LineNegotiateAPIVersion(app, device, low, high, agreed, extensionId)
                              : LINEERR_OPERATIONUNAVAIL;
}

std::int32_t TapiBinding::LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t version,
                                         std::uint32_t extVersion, LineDevCaps& caps) {
    TapiLibrary* library = Bind(Entry::GetDevCaps);
    return library != nullptr ? library->LineGetDevCaps(app, device, version, extVersion, caps)
                              : LINEERR_OPERATIONUNAVAIL;
}

std::int32_t TapiBinding::LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t version,
                                   std::uint32_t extVersion, std::uint32_t privileges, std::uint32_t mediaModes) {
    TapiLibrary* library = Bind(Entry::Open);
    return library != nullptr ? library->LineOpen(app, device, line, version, extVersion, privileges, mediaModes)
                              : LINEERR_OPERATIONUNAVAIL;
}

std::int32_t TapiBinding::LineGetNewCalls(LineHandle line, std::uint32_t address, std::uint32_t select,
                                          LineCallList& list) {
    TapiLibrary* library = Bind(Entry::GetNewCalls);
    return library != nullptr ? library->LineGetNewCalls(line, address, select, list) : LINEERR_OPERATIONUNAVAIL;
}

std::int32_t TapiBinding::LineGetCallInfo(CallHandle call, LineCallInfo& info) {
    TapiLibrary* library = Bind(Entry::GetCallInfo);
    return library != nullptr ? library->LineGetCallInfo(call, info) : LINEERR_OPERATIONUNAVAIL;
}

// Leaves library_ and the cached lookups in place, so a later LineInitialize needs no new load.
std::int32_t TapiBinding::LineShutdown(LineApp app) {
    TapiLibrary* library = Bind(Entry::Shutdown);
    return library != nullptr ? library->LineShutdown(app) : LINEERR_OPERATIONUNAVAIL;
}

}  // namespace nubo
