#pragma once
// Plain files opened by the core: the connection log and the skin file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nubo {

// What went wrong with a file, in the platform's own words.
struct FileError {
    std::string text;  // the system's error text, for example "Permission denied"
};

class AppendFile {
public:
    virtual ~AppendFile() = default;
    // Writes all of `bytes` at the end of the file. A short write is an error.
    virtual std::optional<FileError> Append(std::string_view bytes) = 0;
    // The file's length in bytes; nothing when it cannot be told.
    virtual std::optional<std::uint64_t> Length() = 0;
    // Cuts the file back to its first `length` bytes; false when it cannot be done.
    virtual bool CutBack(std::uint64_t length) = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // Opens `path` for writing at its end, creating it when missing and never truncating it. Only
    // a regular file is opened; a FIFO or a device is an error, and the open never waits.
    virtual std::unique_ptr<AppendFile> OpenForAppend(std::string_view path, FileError& error) = 0;
    // Empties `path`, creating it when missing; the same rules as for appending.
    virtual std::optional<FileError> Truncate(std::string_view path) = 0;
    // The first `bound` bytes of the regular file `path`, or nothing when it cannot be read (a
    // FIFO, a device or a folder cannot).
    virtual std::optional<std::string> ReadText(std::string_view path, std::size_t bound) = 0;
};

}  // namespace nubo
