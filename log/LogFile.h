#pragma once
// Appending one whole record to the connection log.
#include <optional>
#include <string_view>

#include "platform/Files.h"

namespace nubo {

// Opens `path`, appends `record` in one write and closes it; the error when a step fails. A write
// that fails part-way (a full disk) is cut back to the length the file had before it, so a record
// never ends in the middle and the next one starts on a line of its own.
std::optional<FileError> AppendRecord(Files& files, std::string_view path, std::string_view record);

}  // namespace nubo
