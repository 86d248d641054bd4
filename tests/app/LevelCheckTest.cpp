#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/levels/LevelCheck.h"
#include "app/levels/ScriptShift.h"
#include "engine/platform/SettingsStore.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::AutomationRun;

const std::string kContent = PD_CONTENT_DIR;

struct CheckRun {
    int exit;
    std::string output;
};

CheckRun Check(const std::string& contentDir) {
    Options options;
    options.contentDir = contentDir;
    options.checkLevels = true;
    ::testing::internal::CaptureStdout();
    const int exit = CheckLevels(options);
    return {exit, ::testing::internal::GetCapturedStdout()};
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LevelCheck, EveryShippedLevelIsWonByItsScriptAndLostWithoutInput) {
    const CheckRun run = Check(kContent);
    EXPECT_EQ(run.exit, 0) << run.output;
    EXPECT_FALSE(Has(run.output, "FAULT")) << run.output;
    EXPECT_TRUE(Has(run.output, "Level1     touch   won")) << run.output;
    EXPECT_TRUE(Has(run.output, "Level2     cannon  won")) << run.output;
}

// A copy of the shipped content with the level list and scripts broken in
// the ways an author breaks them.
TEST(LevelCheck, NamesEachLevelThatItsScriptNoLongerWinsOrThatCannotBePlayed) {
    engine::test::TempDirectory folder;
    const fs::path content = folder / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    engine::test::WriteFile(content / "templates" / "LevelLoader.json", R"({"name": "Level",
        "components": [{"type": "SceneLoader", "sceneNames": ["Level1", "Level2", "Gone", "Level3", "Level4"]},
                       {"type": "UILoader"}]})");
    const json level1 = json::parse(engine::test::ReadFile(content / "scripts" / "Level1.json"));
    engine::test::WriteFile(content / "scripts" / "Level1.json", WithoutInput(level1, 60).dump());
    fs::remove(content / "scripts" / "Level2.json");
    const std::string level4 = engine::test::ReadFile(content / "scripts" / "Level4.json");
    engine::test::WriteFile(content / "scripts" / "Level4.json", level4.substr(0, 200));

    const CheckRun run = Check(content.string());
    EXPECT_EQ(run.exit, 1);
    EXPECT_TRUE(Has(run.output,
                    "FAULT Level1: scripts/Level1.json does not win it: the race ends lost at "))
        << run.output;
    EXPECT_TRUE(Has(run.output, " s: you filled no box\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Level2: no play script scripts/Level2.json")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Gone: no scene scenes/Gone.json")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Level4: scripts/Level4.json: line 5, column "))
        << run.output;
    // The levels that can be played are still checked, slack and all.
    EXPECT_TRUE(Has(run.output, "Level3     touch   won")) << run.output;
    EXPECT_TRUE(Has(run.output, "5 levels checked")) << run.output;
}

json Steps(const char* text) {
    return json::parse(text);
}

struct Shift {
    const char* name;
    size_t index;
    double seconds;
    const char* expected;  // the steps after the move
};

class ScriptShifts : public ::testing::TestWithParam<Shift> {};

// The race part of a script: the tap at 1 s, the press at 1.5 s, the release at 2 s.
constexpr const char* kScript = R"({"steps": [
    {"do": "tap", "object": "UI/Main/Play"},
    {"do": "waitUntil", "levelState": "LevelStarted"},
    {"do": "wait", "seconds": 1},
    {"do": "tap", "object": "A"},
    {"do": "wait", "seconds": 0.5},
    {"do": "press", "at": [1, 2]},
    {"do": "wait", "seconds": 0.5},
    {"do": "release"},
    {"do": "waitUntil", "levelState": "LevelCompleted"}]})";

TEST_P(ScriptShifts, MoveOneStepAndKeepEveryOtherStepsTime) {
    const json moved = ShiftStep(Steps(kScript), GetParam().index, GetParam().seconds);
    json expected = Steps(kScript);
    expected["steps"] = json::parse(GetParam().expected);
    EXPECT_EQ(moved, expected) << moved.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptShifts,
                         ::testing::Values(Shift{"TapLater", 3, 0.2, R"([
            {"do": "tap", "object": "UI/Main/Play"}, {"do": "waitUntil", "levelState": "LevelStarted"},
            {"do": "wait", "seconds": 1.2}, {"do": "tap", "object": "A"},
            {"do": "wait", "seconds": 0.3}, {"do": "press", "at": [1, 2]},
            {"do": "wait", "seconds": 0.5}, {"do": "release"},
            {"do": "waitUntil", "levelState": "LevelCompleted"}])"},
                                           Shift{"ReleaseEarlier", 7, -0.4, R"([
            {"do": "tap", "object": "UI/Main/Play"}, {"do": "waitUntil", "levelState": "LevelStarted"},
            {"do": "wait", "seconds": 1}, {"do": "tap", "object": "A"},
            {"do": "wait", "seconds": 0.5}, {"do": "press", "at": [1, 2]},
            {"do": "wait", "seconds": 0.1}, {"do": "release"},
            {"do": "wait", "seconds": 0.4},
            {"do": "waitUntil", "levelState": "LevelCompleted"}])"},
                                           // Moved past the next input, the two change places.
                                           Shift{"PressPastTheRelease", 5, 0.6, R"([
            {"do": "tap", "object": "UI/Main/Play"}, {"do": "waitUntil", "levelState": "LevelStarted"},
            {"do": "wait", "seconds": 1}, {"do": "tap", "object": "A"},
            {"do": "wait", "seconds": 1}, {"do": "release"},
            {"do": "wait", "seconds": 0.1}, {"do": "press", "at": [1, 2]},
            {"do": "waitUntil", "levelState": "LevelCompleted"}])"},
                                           // Not before the level starts.
                                           Shift{"TapBeforeTheStart", 3, -1.5, R"([
            {"do": "tap", "object": "UI/Main/Play"}, {"do": "waitUntil", "levelState": "LevelStarted"},
            {"do": "tap", "object": "A"},
            {"do": "wait", "seconds": 1.5}, {"do": "press", "at": [1, 2]},
            {"do": "wait", "seconds": 0.5}, {"do": "release"},
            {"do": "waitUntil", "levelState": "LevelCompleted"}])"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptShifts, OnlyTheRaceInputsMoveAndAnIdleRaceKeepsTheStart) {
    EXPECT_EQ(RaceInputSteps(Steps(kScript)), (std::vector<size_t>{3, 5, 7}));
    const json idle = WithoutInput(Steps(kScript), 90);
    ASSERT_EQ(idle["steps"].size(), 3u);
    EXPECT_EQ(idle["steps"][1]["levelState"], "LevelStarted");
    EXPECT_EQ(idle["steps"][2], json({{"do", "wait"}, {"seconds", 90}}));
}

// --level starts at a level without a prepared save, and with --data-dir
// leaves the save pointing there.
TEST(LevelOption, StartsAtTheNamedLevelAndRefusesAnUnknownOne) {
    AutomationRun run;
    const std::string script = run.Script(R"({"steps": [
        {"do": "waitUntil", "object": "Level 2", "timeout": 5}, {"do": "quit"}]})");
    ASSERT_EQ(run.Run(kContent, {"--level", "Level2", "--script", script}), 0);
    engine::SettingsStore store(run.folder / "data" / "progress.db");
    EXPECT_EQ(store.GetInt("currentLevelIndex", -1), 1);
    EXPECT_EQ(run.Run(kContent, {"--level", "Level99"}), 2);
}

}  // namespace
}  // namespace app
