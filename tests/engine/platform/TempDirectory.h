/*
 * Gives tests a scratch directory on the real file system, and helpers that write and read whole
 * files as raw bytes.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

// A fresh directory per test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory() {
        static int counter = 0;
        // The process id keeps parallel test runs apart, the counter the directories within one
        // run.
        path_ = std::filesystem::temp_directory_path() /
                ("pd-platform-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // A killed run leaves its directory behind, and a later process may get the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDirectory() { std::filesystem::remove_all(path_); }
    // A copy would remove the directory while the original still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine::test
