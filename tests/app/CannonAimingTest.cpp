/*
 * Starts the game at a chosen level by writing the saved progress first, then plays a script and
 * judges the exit code or the last trace line. One test wins the cannon level by gamepad; the
 * others check in which levels the on-screen stick appears.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/SettingsStore.h"
#include "tests/CaseName.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using test::AutomationRun;

// A run from launch on a saved progress at the level with this index.
struct SavedAt {
    // The index counts from 0, so 1 means the second level. The folder has to exist before the
    // store opens its file in it, and the store is gone again when the constructor ends, before
    // the game opens the same file.
    explicit SavedAt(int index) {
        std::filesystem::create_directories(run.folder / "data");
        engine::SettingsStore store(run.folder / "data" / "progress.db");
        store.SetInt("currentLevelIndex", index);
        EXPECT_TRUE(store.Flush());
    }
    nlohmann::json End(const std::string& script, int expectedExit) {
        EXPECT_EQ(run.Run(PD_CONTENT_DIR, {"--script", script, "--trace", run.TracePath()}),
                  expectedExit);
        const auto lines = run.TraceLines();
        // An empty trace gives a null value instead of reading past the end.
        return lines.empty() ? nlohmann::json() : lines.back();
    }
    AutomationRun run;
};

TEST(CannonAiming, AGamepadStillWinsTheCannonLevelBesideTheOnScreenStick) {
    SavedAt level2(1);
    const nlohmann::json end = level2.End(PD_FIXTURES_DIR "/scripts/Level2Gamepad.json", 0);
    EXPECT_EQ(end["levelState"], "LevelCompleted") << end.dump();
    EXPECT_EQ(end["player"]["filledBoxes"], 2);
}

struct StickCase {
    int level;
    int exit;  // 0: the stick is shown while racing, 1: it is not
};

class OnScreenStickShown : public ::testing::TestWithParam<StickCase> {};

TEST_P(OnScreenStickShown, OnlyInCannonLevels) {
    SavedAt saved(GetParam().level);
    const std::string script = saved.run.Script(R"({"steps": [
        {"do": "wait", "seconds": 0.5},
        {"do": "tap", "object": "UI/Main/Play"},
        {"do": "waitUntil", "levelState": "LevelStarted", "timeout": 2},
        {"do": "waitUntil", "object": "UI/Game/Stick", "timeout": 0.5},
        {"do": "quit"}]})");
    // The script's wait for the stick decides the result: if the stick does not turn up within 0.5
    // s, the step times out and the run exits with 1.
    saved.End(script, GetParam().exit);
}

INSTANTIATE_TEST_SUITE_P(Levels, OnScreenStickShown,
                         ::testing::Values(StickCase{0, 1}, StickCase{1, 0}, StickCase{2, 1}),
                         cases::NamedBy([](const StickCase& c) {
                             return "level index " + std::to_string(c.level);
                         }));

}  // namespace
}  // namespace app
