#pragma once
// The telephony service (TAPI 2.x), bound at run time on first use.
// Every operation returns 0 on success and a negative LINEERR_* code otherwise.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace nubo {

using LineApp = Handle<struct LineAppKind>;
using LineHandle = Handle<struct LineKind>;
using CallHandle = Handle<struct CallKind>;

// The head of every variable-size telephony record.
struct LineVarSize {
    std::uint32_t totalSize = 0;   // what the caller provides
    std::uint32_t neededSize = 0;  // what the service needs
    std::uint32_t usedSize = 0;    // what the service filled
};

struct LineDevCaps : LineVarSize {};

struct LineCallList : LineVarSize {
    std::vector<CallHandle> calls;  // as many as fit in the record
};

struct LineCallInfo : LineVarSize {
    std::uint32_t rate = 0;  // data rate in bits per second
};

class TapiLibrary {
public:
    virtual ~TapiLibrary() = default;
    virtual bool HasEntryPoint(std::string_view name) = 0;

    virtual std::int32_t LineInitialize(LineApp& app, std::string_view appName, std::uint32_t& deviceCount) = 0;
    virtual std::int32_t LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low,
                                                 std::uint32_t high, std::uint32_t& agreed,
                                                 std::uint32_t& extensionId) = 0;
    virtual std::int32_t LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t version,
                                        std::uint32_t extVersion, LineDevCaps& caps) = 0;
    virtual std::int32_t LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t version,
                                  std::uint32_t extVersion, std::uint32_t privileges, std::uint32_t mediaModes) = 0;
    virtual std::int32_t LineGetNewCalls(LineHandle line, std::uint32_t address, std::uint32_t select,
                                         LineCallList& list) = 0;
    virtual std::int32_t LineGetCallInfo(CallHandle call, LineCallInfo& info) = 0;
    virtual std::int32_t LineShutdown(LineApp app) = 0;
};

class TapiLoader {
public:
    virtual ~TapiLoader() = default;
    virtual std::unique_ptr<TapiLibrary> Load(std::string_view fileName) = 0;
};

}  // namespace nubo
