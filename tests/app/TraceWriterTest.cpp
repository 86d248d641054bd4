/*
 * Opens a trace, finds its descriptor by following the links in /proc/self/fd, and checks that the
 * descriptor carries the close-on-exec flag.
 */
#include "app/automation/TraceWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

// A link opener's xdg-open must not inherit the open trace file.
TEST(TraceWriter, TheTraceFileIsClosedOnExec) {
    engine::test::TempDirectory folder;
    const std::filesystem::path file = folder / "trace.jsonl";
    TraceWriter trace;
    const engine::Result<> opened = trace.Open(file.string());
    ASSERT_TRUE(opened) << opened.Error();
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) != file) continue;
        ++found;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    // The flag is checked only inside the loop, so without this count the test would pass when no
    // link matched.
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace app
