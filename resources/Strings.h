#pragma once
#include <string_view>

#include "resources/Language.h"

namespace nubo {

// Entry `id` of the string table in `language`; empty when the table has no such entry.
std::string_view LoadResourceString(int id, Language language);

}  // namespace nubo
