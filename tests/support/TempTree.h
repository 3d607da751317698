#pragma once
// A temporary folder tree for fixture files, removed with everything in it at the end of a test.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace nubo::test {

class TempTree {
public:
    // Without its own folder a fixture would write beside whatever the paths name, so a folder that
    // cannot be made ends the test run at once.
    TempTree() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = (base / "nubo-test-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "TempTree: no temporary folder in \"%s\"\n", base.string().c_str());
            std::abort();
        }
        root_ = pattern;
    }
    ~TempTree() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes `text` to `relative`, making its folders; rewrites in place, as sysfs values change.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Read(const std::string& relative) const {
        std::error_code error;
        const auto size = std::filesystem::file_size(Path(relative), error);
        if (error) return {};
        std::string text(static_cast<std::size_t>(size), '\0');
        std::ifstream in(Path(relative), std::ios::binary);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        return text;
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
    void Remove(const std::string& relative) const {
        std::error_code ignored;
        std::filesystem::remove_all(Path(relative), ignored);
    }
    unsigned Mode(const std::string& relative) const {
        struct stat st {};
        return ::stat(Path(relative).c_str(), &st) == 0 ? (st.st_mode & 07777u) : 0u;
    }

private:
    std::string root_;
};

}  // namespace nubo::test
