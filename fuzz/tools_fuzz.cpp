// libFuzzer target for the tools file: any text is read without undefined behaviour, every row it
// keeps has a left side of its own, and asking for exactly that left side gives its program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/linux/ToolTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nubo::linux_platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ToolTable table = ToolTable::BuiltIn();
    const std::size_t builtIn = table.Rows().size();
    std::vector<int> errors;
    table.AddRows(text, &errors);
    if (table.Rows().size() < builtIn) std::abort();
    for (std::size_t i = 1; i < errors.size(); ++i) {
        if (errors[i] <= errors[i - 1]) std::abort();
    }
    for (const ToolRow& row : table.Rows()) {
        if (row.match.empty()) std::abort();
        const auto argv = table.Translate(row.match);
        if (row.program.empty() ? argv.has_value() : argv != row.program) std::abort();
    }
    return 0;
}
