/*
 * Runs the whole program through Main with an output that cannot be written, and expects exit code
 * 1 and the case's error in the log. Each case brings its own arguments; the test puts a program
 * name before them, swaps a leading DIR for a temporary folder, and resets the static state before
 * and after the run, so that one case leaves nothing for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/StaticState.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

// A run whose output cannot be written ends non-zero and says which file; "DIR" stands for the
// test's folder.
struct FailedWrite {
    const char* name;
    std::vector<std::string> args;
    // Text looked for in the log; the data directory case stops before the path, which differs
    // with each temporary folder.
    const char* error;
};

class FailedWrites : public ::testing::TestWithParam<FailedWrite> {};

// The checked build's leak check cannot name what the GL driver keeps: its module is unloaded
// by the time the check runs, so a windowed run is left to the ordinary build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

TEST_P(FailedWrites, EndTheRunWithAnErrorNamingTheFile) {
    // Windowed means neither --headless nor a leading --map, which of these cases is
    // FrameTimesOnAFullDisk alone. front() needs at least one argument in a case.
    const bool windowed = std::find(GetParam().args.begin(), GetParam().args.end(), "--headless") ==
                              GetParam().args.end() &&
                          GetParam().args.front() != "--map";
    if (windowed && kLeakChecked) GTEST_SKIP() << "a windowed run under the leak check";
    engine::test::TempDirectory folder;
    // A plain file, so DIR/file/data asks for a folder beneath something that is no folder.
    engine::test::WriteFile(folder / "file", "");
    std::vector<std::string> args{"parcel-dash"};
    for (std::string arg : GetParam().args)
        args.push_back(arg.starts_with("DIR") ? folder.Path().string() + arg.substr(3) : arg);
    // These pointers lead into the strings of args, so args must be complete by now and outlive
    // Main.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    engine::StaticState::ResetAll();
    engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    const int exit = Main(int(argv.size()), argv.data(), PD_CONTENT_DIR);
    ::testing::internal::GetCapturedStdout();
    engine::StaticState::ResetAll();
    EXPECT_EQ(exit, 1);
    EXPECT_TRUE(log.Contains(GetParam().error)) << testing::PrintToString(log.lines);
}

// On Linux /dev/full can be opened, but writes to it fail for want of space, so these cases fail
// at the write and not at the open.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrites,
    ::testing::Values(
        FailedWrite{
            "TraceOnAFullDisk",
            {"--headless", "--max-seconds", "1", "--data-dir", "DIR/d", "--trace", "/dev/full"},
            "error: the trace /dev/full could not be written whole"},
        FailedWrite{"FrameTimesOnAFullDisk",
                    {"--max-seconds", "0.2", "--data-dir", "DIR/d", "--frame-times", "/dev/full"},
                    "error: cannot write frame times to /dev/full"},
        FailedWrite{"DataFolderThatCannotBeMade",
                    {"--headless", "--max-seconds", "1", "--data-dir", "DIR/file/data"},
                    "error: cannot create data directory "},
        FailedWrite{"MapOnAFullDisk",
                    {"--map", "Level1", "--out", "/dev/full"},
                    "error: cannot write /dev/full: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
