#pragma once
// The performance-data helper library of the NT family, loaded at run time.
// Every operation returns 0 on success and another value on failure.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Handle.h"

namespace nubo {

using PdhQuery = Handle<struct PdhQueryKind>;
using PdhCounter = Handle<struct PdhCounterKind>;
inline constexpr std::uint32_t PDH_FMT_DOUBLE = 0x200;

class PdhLibrary {
public:
    virtual ~PdhLibrary() = default;
    // Whether the library exports the named entry point.
    virtual bool HasEntryPoint(std::string_view name) = 0;

    // The name registered under `index`, at most `capacity` - 1 characters.
    virtual std::int32_t LookupPerfNameByIndex(std::uint32_t index, std::uint32_t capacity, std::string& name) = 0;
    virtual std::int32_t ValidatePath(std::string_view path) = 0;
    virtual std::int32_t OpenQuery(PdhQuery& query) = 0;
    virtual std::int32_t AddCounter(PdhQuery query, std::string_view path, PdhCounter& counter) = 0;
    virtual std::int32_t CollectQueryData(PdhQuery query) = 0;
    virtual std::int32_t GetFormattedCounterValue(PdhCounter counter, std::uint32_t format, double& value) = 0;
    virtual std::int32_t CloseQuery(PdhQuery query) = 0;
};

class PdhLoader {
public:
    virtual ~PdhLoader() = default;
    // The loaded library, or none when it is missing. Destroying it releases the library.
    virtual std::unique_ptr<PdhLibrary> Load(std::string_view fileName) = 0;
};

}  // namespace nubo
