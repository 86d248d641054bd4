#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "tests/app/AutomationRun.h"
#include "tests/engine/platform/ScopedEnvironment.h"

namespace app {
namespace {

// A command line naming a path the system cannot open: "LONG" stands for a folder whose name is
// longer than the system allows, "FIFO" for a named pipe no one writes to.
struct OutsideName {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // part of the error line, after the path
};

class OutsideNames : public ::testing::TestWithParam<OutsideName> {};

TEST_P(OutsideNames, AreRefusedWithAMessageNamingTheFile) {
    test::AutomationRun run;
    const std::string longFolder = (run.folder / std::string(300, 'a')).string();
    const std::string fifo = (run.folder / "fifo").string();
    mkfifo(fifo.c_str(), 0600);
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        if (arg.starts_with("LONG")) arg = longFolder + arg.substr(4);
        if (arg == "FIFO") arg = fifo;
        args.push_back(arg);
    }
    engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    const int exit = run.Run(PD_CONTENT_DIR, args);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(exit, 0);
    bool named = false;
    for (const std::string& line : log.lines)
        named = named || line.find(GetParam().error) != std::string::npos;
    EXPECT_TRUE(named || output.find(GetParam().error) != std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideNames,
    ::testing::Values(OutsideName{"ValidateLongContent",
                                  {"--validate", "--content", "LONG"},
                                  "project.json: cannot be read (File name too long)"},
                      OutsideName{"MapLongContent",
                                  {"--map", "Level1", "--content", "LONG", "--out", "x.png"},
                                  "cannot be read (File name too long)"},
                      OutsideName{"PlayLongContent",
                                  {"--content", "LONG", "--max-seconds", "1"},
                                  "cannot be read (File name too long)"},
                      OutsideName{"LongScript",
                                  {"--script", "LONG/a.json"},
                                  "/a.json: cannot be read (File name too long)"},
                      OutsideName{
                          "FifoScript", {"--script", "FIFO"}, "fifo: is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A demo keeps its progress in the system's temporary folder; when TMPDIR names none, the run
// ends with the reason instead of an uncaught exception.
TEST(OutsideNamesTemp, ADemoWithNoTemporaryFolderEndsWithTheReason) {
    engine::test::ScopedEnvironment noTemp("TMPDIR", "/nonexistent/parcel-dash");
    engine::LogCapture log;
    const char* argv[] = {"parcel-dash", "--demo", "--max-seconds", "1"};
    engine::StaticState::ResetAll();
    EXPECT_EQ(Main(4, argv, PD_CONTENT_DIR), 1);
    engine::StaticState::ResetAll();
    bool named = false;
    for (const std::string& line : log.lines)
        named = named || line.find("no temporary folder") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace app
