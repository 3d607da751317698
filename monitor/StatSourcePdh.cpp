// The NT family's counters: the remote-access totals object of the performance-data library,
// loaded at run time, with one query per counter.
#include <array>
#include <string>
#include <string_view>

#include "app/ErrorReporter.h"
#include "monitor/CounterMath.h"
#include "monitor/StatSource.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

// Found by index, so that the paths hold on systems whose counter names are translated.
constexpr std::uint32_t kRasTotalIndex = 906;
constexpr std::uint32_t kBytesReceivedIndex = 874;
constexpr std::uint32_t kBytesTransmittedIndex = 872;
constexpr std::uint32_t kNameChars = 100;

// LoadPdh accepts the library only if every one of these names resolves, so a name added here
// becomes a condition for having any counters at all.
constexpr std::array<std::string_view, 7> kEntryPoints = {
    "PdhOpenQueryA",
    "PdhAddCounterA",
    "PdhCollectQueryData",
    "PdhCloseQuery",
    "PdhValidatePathA",
    "PdhLookupPerfNameByIndexA",
    "PdhGetFormattedCounterValue",
};

}  // namespace

void CStatSource::LoadPdh() {
    std::unique_ptr<PdhLibrary> library = platform_.pdh.Load("pdh.dll");
    bool complete = library != nullptr;
    // A null library makes `complete` false beforehand, so the loop breaks before it can
    // dereference the pointer.
    for (std::string_view name : kEntryPoints) {
        if (!complete) break;
        complete = library->HasEntryPoint(name);
    }
    if (complete) {
        // A non-null pdhLibrary therefore means that all the entry points exist; the other methods
        // test just this pointer.
        pdhLibrary = std::move(library);
        return;
    }
    library.reset();
    errors_.ShowError(
        SorryMessage("load PDH library (pdh.dll)", ".\nNubo doesn't work under Windows NT / 2000 without PDH."),
        ErrorKind::Notice);
}

// The queries must close while the library is still loaded, since CloseQuery goes through it. PDH
// frees a query's counters with the query, so the counter handles are merely cleared.
void CStatSource::ReleasePdh() {
    if (!pdhLibrary) return;
    if (queryReceived) pdhLibrary->CloseQuery(queryReceived);
    if (querySent) pdhLibrary->CloseQuery(querySent);
    queryReceived = querySent = PdhQuery{};
    counterReceived = counterSent = PdhCounter{};
    pdhLibrary.reset();
}

// Collecting must come first, because formatting works on the last collected sample. PDH reports
// success as 0, while this method returns 1. On failure `value` keeps its old contents. Callers
// check pdhLibrary beforehand.
int CStatSource::FetchPdh(PdhQuery query, PdhCounter counter, std::uint32_t& value) {
    if (pdhLibrary->CollectQueryData(query) != 0) return 0;
    double reading = 0;
    if (pdhLibrary->GetFormattedCounterValue(counter, PDH_FMT_DOUBLE, reading) != 0) return 0;
    value = CountFromDouble(reading);
    return 1;
}

int CStatSource::InitPdh() {
    if (!pdhLibrary) return 0;
    PdhLibrary& pdh = *pdhLibrary;
    std::string object;
    std::string received;
    std::string sent;
    // A failed look-up leaves its name empty, and the path then does not validate.
    pdh.LookupPerfNameByIndex(kRasTotalIndex, kNameChars, object);
    pdh.LookupPerfNameByIndex(kBytesReceivedIndex, kNameChars, received);
    pdh.LookupPerfNameByIndex(kBytesTransmittedIndex, kNameChars, sent);
    counterPathReceived = "\\" + object + "\\" + received;
    counterPathSent = "\\" + object + "\\" + sent;

    // From here on a failure can leave a query open in its member; ReleasePdh closes whatever was
    // opened.
    if (pdh.ValidatePath(counterPathReceived) != 0 || pdh.ValidatePath(counterPathSent) != 0) return 0;
    if (pdh.OpenQuery(queryReceived) != 0 || pdh.OpenQuery(querySent) != 0) return 0;
    if (pdh.AddCounter(queryReceived, counterPathReceived, counterReceived) != 0 ||
        pdh.AddCounter(querySent, counterPathSent, counterSent) != 0) {
        return 0;
    }
    std::uint32_t firstReceived = 0;
    std::uint32_t firstSent = 0;
    if (FetchPdh(queryReceived, counterReceived, firstReceived) == 0 ||
        FetchPdh(querySent, counterSent, firstSent) == 0) {
        return 0;
    }
    // Both baselines are set only after both reads succeed, so a failed start changes neither.
    baseReceived = firstReceived;
    baseSent = firstSent;
    return 1;
}

int CStatSource::ReadRawPdh() {
    if (!pdhLibrary) return 0;
    std::uint32_t raw = 0;
    if (FetchPdh(queryReceived, counterReceived, raw) == 0) return 0;
    // The subtraction is unsigned and 32 bits wide, so it survives a wrap: a baseline of
    // 4294967290 and a reading of 10 give 16.
    bytesReceived = raw - baseReceived;
    if (FetchPdh(querySent, counterSent, raw) == 0) return 0;
    bytesSent = raw - baseSent;
    return 1;
}

void CStatSource::ResetBaselinePdh() {
    if (!pdhLibrary) return;
    if (FetchPdh(queryReceived, counterReceived, baseReceived) == 0) return;
    if (FetchPdh(querySent, counterSent, baseSent) == 0) return;
    // Reached only when both baselines were read anew.
    firstSample = 1;
}

}  // namespace nubo
