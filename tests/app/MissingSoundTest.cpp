#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/ContentValidator.h"
#include "engine/platform/LogCapture.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

size_t LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

// The end-of-level jingles belong to the UI scene: one of them missing, another not a WAV,
// and still the UI loads, the level is won, and each is told once by name.
TEST(MissingSound, PlaysOnInSilenceAndIsToldOnce) {
    test::AutomationRun run;
    const fs::path content = run.folder / "content";
    fs::copy(PD_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content / "sounds" / "Complete.wav");
    engine::test::WriteFile(content / "sounds" / "Fail.wav", "not a sound");
    {
        engine::LogCapture log;
        ::testing::internal::CaptureStdout();
        const int exit =
            run.Run(content.string(), {"--script", (content / "scripts" / "Level1.json").string()});
        const std::string account = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(exit, 0);
        EXPECT_NE(account.find("level state LevelCompleted"), std::string::npos) << account;
        EXPECT_EQ(LinesWith(log.lines, "missing sound 'Complete' (no file sounds/Complete.wav)"),
                  1u);
        EXPECT_EQ(LinesWith(log.lines, "sounds/Fail.wav: "), 1u);
    }
    // --validate names both files.
    const ValidationReport report = ValidateContent(content.string());
    EXPECT_EQ(LinesWith(report.errors, "sounds/Complete.wav"), 1u);
    EXPECT_EQ(LinesWith(report.errors, "sounds/Fail.wav"), 1u);
}

}  // namespace
}  // namespace app
