/*
 * Answers what the simulated program asks about its command line, the time and its files from
 * plain data in memory, which a scenario fills in beforehand. Time and injected failures come from
 * the SimWorld, and file changes are traced there. OpenForAppend hands out a writer that works
 * directly on the string in the file map, so appended bytes are seen by the next ReadText without
 * any flush or close.
 */
#include "platform/sim/SimSystem.h"

#include "platform/sim/SimWorld.h"

namespace nubo::sim {

std::string SimSystemInfo::CommandLine() {
    if (raw) return rawCommandLine;
    return "\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments);
}

std::string SimSystemInfo::Arguments() {
    if (!raw) return arguments;
    // The program name ends at its closing quote, or at the first blank when it is not quoted;
    // the blanks after it are skipped.
    const std::string& line = rawCommandLine;
    // With the raw line "/a b/n"  -x the closing quote is at 7, i becomes 8, the two blanks move
    // it to 10, and -x is returned.
    std::size_t i = 0;
    if (!line.empty() && line[0] == '"') {
        const std::size_t close = line.find('"', 1);
        // A quote that is never closed makes the whole line the program name; substr at the end
        // position is allowed and gives empty arguments.
        i = close == std::string::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

void SimSystemInfo::TrimWorkingSet() {
    world_.Trace("trim");
}

std::int64_t SimClock::Now() {
    return world_.WallSeconds();
}

std::tm SimClock::LocalTime(std::int64_t t) {
    const std::time_t value = static_cast<std::time_t>(t);
    std::tm out{};
    gmtime_r(&value, &out);
    return out;
}

namespace {

class SimAppendFile : public AppendFile {
public:
    SimAppendFile(SimWorld& world, std::string& content, std::string path)
        : world_(world), content_(content), path_(std::move(path)) {}
    std::optional<FileError> Append(std::string_view bytes) override {
        if (world_.Failing("log-write")) return FileError{"No space left on device"};
        // Of 5 bytes, 5 / 2 = 2 are kept and traced, so the caller gets an error although the file
        // has grown.
        if (world_.Failing("log-short")) {
            // The disk fills up half-way: what fit stays in the file, and the write reports it.
            const std::string_view part = bytes.substr(0, bytes.size() / 2);
            content_.append(part);
            world_.Trace("file append " + Quote(path_) + " " + std::to_string(part.size()));
            return FileError{"No space left on device"};
        }
        content_.append(bytes);
        world_.Trace("file append " + Quote(path_) + " " + std::to_string(bytes.size()));
        return std::nullopt;
    }
    std::optional<std::uint64_t> Length() override { return content_.size(); }
    bool CutBack(std::uint64_t length) override {
        // The test keeps this a cut only: resize with a greater length would pad the file with
        // zero bytes.
        if (length < content_.size()) content_.resize(static_cast<std::size_t>(length));
        world_.Trace("file cut " + Quote(path_) + " " + std::to_string(length));
        return true;
    }

private:
    SimWorld& world_;
    std::string& content_;
    std::string path_;
};

}  // namespace

std::unique_ptr<AppendFile> SimFiles::OpenForAppend(std::string_view path, FileError& error) {
    if (path.empty()) {
        error = FileError{"No such file or directory"};
        return nullptr;
    }
    if (world_.Failing("log-open") || readOnly.count(path) != 0) {
        error = FileError{"Permission denied"};
        return nullptr;
    }
    // An existing file keeps its content. The writer may hold a reference to the entry because
    // inserting into a std::map does not move the other entries.
    auto it = files.find(path);
    if (it == files.end()) it = files.emplace(std::string(path), std::string()).first;
    return std::make_unique<SimAppendFile>(world_, it->second, std::string(path));
}

std::optional<FileError> SimFiles::Truncate(std::string_view path) {
    if (path.empty()) return FileError{"No such file or directory"};
    if (world_.Failing("log-open") || readOnly.count(path) != 0) return FileError{"Permission denied"};
    // Creates the file when it is missing. An existing string is emptied in place, so a writer
    // opened earlier goes on appending to the same file.
    files[std::string(path)].clear();
    world_.Trace("file truncate " + Quote(path));
    return std::nullopt;
}

std::optional<std::string> SimFiles::ReadText(std::string_view path, std::size_t bound) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.substr(0, bound);
}

}  // namespace nubo::sim
