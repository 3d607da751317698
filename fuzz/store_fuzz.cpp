// libFuzzer target for the store file: any text is read without undefined behaviour; what it
// reads writes out, reads back to the same store and writes to the same text again; every key
// and value is found by its name in any letter case.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/linux/RegFile.h"

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nubo::linux_platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto store = ParseRegFile(text, error);
    if (!store) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const RegStoreKey& key : store->Keys()) {
        if (store->FindKey(Upper(key.path)) != &key) std::abort();
        for (const RegValue& value : key.values) {
            if (RegStore::FindValue(key, Upper(value.name)) != &value) std::abort();
        }
    }
    const std::string written = FormatRegFile(*store);
    const auto again = ParseRegFile(written, error);
    if (!again || !(*again == *store)) std::abort();
    if (FormatRegFile(*again) != written) std::abort();
    return 0;
}
