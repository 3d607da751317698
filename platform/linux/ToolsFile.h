#pragma once
// The user's tools file, $XDG_CONFIG_HOME/nubo/tools.conf, over the built-in rows. The file decides
// which programs start, so it is read only when it and its folder are the user's own.
#include <cstddef>
#include <ostream>
#include <string>

#include "platform/linux/ToolTable.h"

namespace nubo::linux_platform {

// A tools file of a few hundred rows takes some kB; one far larger is no tools file.
inline constexpr std::size_t kToolsBound = 1024 * 1024;

// The built-in table with the rows of `configHome`/nubo/tools.conf; problems go to `warnings`.
ToolTable LoadToolTable(const std::string& configHome, std::ostream& warnings);

}  // namespace nubo::linux_platform
