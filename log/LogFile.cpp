#include "log/LogFile.h"

#include <memory>

namespace nubo {

std::optional<FileError> AppendRecord(Files& files, std::string_view path, std::string_view record) {
    FileError openError;
    std::unique_ptr<AppendFile> file = files.OpenForAppend(path, openError);
    if (!file) return openError;
    const std::optional<std::uint64_t> before = file->Length();
    std::optional<FileError> failure = file->Append(record);
    // The failure is what the user is told about; a cut that fails as well changes nothing of it.
    if (failure && before) file->CutBack(*before);
    return failure;
}

}  // namespace nubo
