/*
 * Runs the level check on the shipped content and on copies broken on purpose, and tests the
 * functions that move, stretch or drop the inputs of a play script. For a broken copy the level
 * list is rewritten and single scripts are altered; CheckLevels then runs with stdout captured,
 * and the tests read its exit code and its text or JSON report. The script functions are tested on
 * JSON alone, without playing a level. The last test starts the program at a named level and reads
 * back the saved index.
 */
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

// Calls the check in this process. GoogleTest allows one stdout capture at a time, so the capture
// started here must be fetched before another begins.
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
    // The spaces are part of the match: name and kind of play are padded into columns, so a new
    // column width breaks these expectations.
    EXPECT_TRUE(Has(run.output, "Level1     touch   won")) << run.output;
    EXPECT_TRUE(Has(run.output, "Level2     cannon  won")) << run.output;
}

// A copy of the shipped content with `levels` as the level list.
fs::path ContentWithList(const engine::test::TempDirectory& folder, const std::string& levels,
                         const std::string& more = "") {
    const fs::path content = folder / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    // Overwrites the copied template. The text in `more` lands right before "sceneNames", so it
    // must be empty or end with a comma, as "windowFloor": 9, does.
    engine::test::WriteFile(content / "templates" / "LevelLoader.json",
                            R"({"name": "Level", "components": [{"type": "SceneLoader", )" + more +
                                R"("sceneNames": )" + levels + R"(}, {"type": "UILoader"}]})");
    return content;
}

json ScriptOf(const fs::path& content, const std::string& level) {
    return json::parse(engine::test::ReadFile(content / "scripts" / (level + ".json")));
}

void WriteScript(const fs::path& content, const std::string& level, const json& script) {
    engine::test::WriteFile(content / "scripts" / (level + ".json"), script.dump(1));
}

// The ways an author breaks a level, each named with the author's own file
// and step.
TEST(LevelCheck, NamesEachLevelThatItsScriptNoLongerWinsOrThatCannotBePlayed) {
    engine::test::TempDirectory folder;
    // Seven levels, of which Gone has no scene. The floor of 9 s is wider than a window of Level4,
    // so that level gets a fault although its files are left alone.
    const fs::path content = ContentWithList(
        folder, R"(["Level1", "Level2", "Gone", "Level3", "Level4", "Level6", "Level8"])",
        R"("windowFloor": 9, )");
    // The inputs give way to a wait of 60 s, long enough for the race to end lost with no box
    // filled.
    WriteScript(content, "Level1", WithoutInput(ScriptOf(content, "Level1"), 60));
    fs::remove(content / "scripts" / "Level2.json");
    // A throw into the sky as the race starts.
    json level3 = ScriptOf(content, "Level3");
    // Steps are reported counting from one: the tap put in at index 4 is step 5, and index 5 of
    // Level6 below is step 6.
    level3["steps"].insert(level3["steps"].begin() + 4, json{{"do", "tap"}, {"at", {4, 4}}});
    WriteScript(content, "Level3", level3);
    json level6 = ScriptOf(content, "Level6");
    // Replaces a step by one whose target does not exist, so the script itself fails at that step
    // instead of playing on to a loss.
    level6["steps"][5] = json{{"do", "tap"}, {"object", "NoSuchTarget"}};
    WriteScript(content, "Level6", level6);
    const std::string level8 = engine::test::ReadFile(content / "scripts" / "Level8.json");
    engine::test::WriteFile(content / "scripts" / "Level8.json", level8.substr(0, 200));

    const CheckRun run = Check(content.string());
    EXPECT_EQ(run.exit, 1);
    EXPECT_TRUE(Has(run.output,
                    "FAULT Level1: scripts/Level1.json does not win it: the race ends lost at "))
        << run.output;
    // The end of Level1's fault line, matched apart from its beginning because the time of the
    // loss stands between them.
    EXPECT_TRUE(Has(run.output, " s: you filled no box\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Level2: no play script scripts/Level2.json")) << run.output;
    EXPECT_TRUE(Has(run.output,
                    "FAULT Level3: scripts/Level3.json step 5 (tap) never lands: the race is won "
                    "without it\n"))
        << run.output;
    // Each of its drags misses the target when far enough from its time.
    EXPECT_TRUE(Has(run.output, "FAULT Level4: scripts/Level4.json step ")) << run.output;
    // Step number and measured width are left out of the match, so retiming Level4's script need
    // not change this test.
    EXPECT_TRUE(Has(run.output, " (drag) UI/Game/Stick: its window is ")) << run.output;
    EXPECT_TRUE(Has(run.output, "below the floor of 9.00 s\n")) << run.output;
    EXPECT_TRUE(Has(run.output,
                    "FAULT Level6: scripts/Level6.json does not win it: "
                    "scripts/Level6.json: step 6 (tap): "))
        << run.output;
    // Faults name files relative to the content folder, so the temporary folder's path must not
    // show.
    EXPECT_FALSE(Has(run.output, "/tmp/")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Gone: no scene scenes/Gone.json")) << run.output;
    EXPECT_TRUE(Has(run.output, "FAULT Level8: scripts/Level8.json: line 5, column "))
        << run.output;
    // The levels that can be played are still checked, windows and all.
    EXPECT_TRUE(Has(run.output, "Level3     touch   won")) << run.output;
    // The count covers the whole list, including the levels without a scene, without a script or
    // with an unreadable one.
    EXPECT_TRUE(Has(run.output, "7 levels checked")) << run.output;
}

// The full measure for tools: seconds and pixels, no aim where nothing is dragged.
TEST(LevelCheck, WritesEachLevelsWindowsAsJsonInListOrder) {
    engine::test::TempDirectory folder;
    // Level4 stands before Level1, so a report sorted by name would fail the checks on the order.
    const fs::path content = ContentWithList(folder, R"(["Level4", "Level1"])");
    Options options;
    options.contentDir = content.string();
    options.checkLevels = options.checkJson = true;
    ::testing::internal::CaptureStdout();
    const int exit = CheckLevels(options);
    // With checkJson, stdout has to hold one JSON document and nothing else, or the parse throws.
    const json report = json::parse(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(exit, 0) << report.dump(1);
    ASSERT_EQ(report["levels"].size(), 2u);
    const json& cannon = report["levels"][0];
    const json& touch = report["levels"][1];
    EXPECT_EQ(cannon["level"], "Level4");
    EXPECT_EQ(touch["level"], "Level1");
    // Level1 has no drag, so its aim window is null rather than 0, which would read as an
    // impossibly narrow one.
    EXPECT_TRUE(touch["narrowestAimWindow"].is_null());
    EXPECT_TRUE(cannon["narrowestAimWindow"].is_number());
    EXPECT_GT(cannon["narrowestAimWindow"].get<double>(), 4.0);  // pixels, not reference pixels
    EXPECT_LT(cannon["narrowestAimWindow"].get<double>(), 200.0);
    for (const json& level : report["levels"]) {
        EXPECT_GT(level["narrowestWindow"].get<double>(), 0.25);
        EXPECT_GT(level["seconds"].get<double>(), 20.0);
        EXPECT_GE(level["difficulty"].get<double>(), 1.0);
        // Each input of the race has its own entry in steps.
        EXPECT_EQ(level["inputs"].get<size_t>(), level["steps"].size());
    }
    EXPECT_EQ(report["faults"], json::array());
}

json Steps(const char* text) {
    return json::parse(text);
}

struct Shift {
    const char* name;
    // Counts from zero over the whole steps array, the steps before the start included.
    size_t index;
    // Positive moves the step later, negative earlier.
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

// Compares the whole script, so leftover waits of zero or two waits in a row would fail. Numbers
// must match exactly: a wait has to come out as 0.3, not as a double next to it.
TEST_P(ScriptShifts, MoveOneStepAndKeepEveryOtherStepsTime) {
    const json moved = ShiftStep(Steps(kScript), GetParam().index, GetParam().seconds);
    json expected = Steps(kScript);
    expected["steps"] = json::parse(GetParam().expected);
    EXPECT_EQ(moved, expected) << moved.dump();
}

// TapLater moves the tap from 1 s to 1.2 s and shortens the next wait to 0.3 s, so the press stays
// at 1.5 s. ReleaseEarlier brings the release from 2 s to 1.6 s and adds a wait of 0.4 s, so the
// last step still begins at 2 s. PressPastTheRelease puts the press at 2.1 s, 0.1 s after the
// release. TapBeforeTheStart would land at -0.5 s, is held at 0, and loses its wait altogether.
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
    // The tap at index 0 comes before LevelStarted and is no race input; waits are not inputs
    // either.
    EXPECT_EQ(RaceInputSteps(Steps(kScript)), (std::vector<size_t>{3, 5, 7}));
    const json idle = WithoutInput(Steps(kScript), 90);
    // Two steps up to the start and one wait: the wait for LevelCompleted goes too, as an idle
    // race would never meet it.
    ASSERT_EQ(idle["steps"].size(), 3u);
    EXPECT_EQ(idle["steps"][1]["levelState"], "LevelStarted");
    EXPECT_EQ(idle["steps"][2], json({{"do", "wait"}, {"seconds", 90}}));
}

TEST(ScriptShifts, ADragReachesFartherOrRestsLongerAndAStepLeftOutKeepsTheOthersTimes) {
    const json script = Steps(R"({"steps": [
        {"do": "waitUntil", "levelState": "LevelStarted"},
        {"do": "drag", "object": "S", "by": [[0, 0], [-60, 10]], "seconds": 0.1, "hold": 0.4},
        {"do": "wait", "seconds": 1},
        {"do": "tap", "object": "A"}]})");
    json reached = script;
    // Only the last point of the path moves. The 0 picks the horizontal axis, and 10 screen pixels
    // are 20 reference pixels, so -60 becomes -40.
    reached["steps"][1]["by"][1] = {-40, 10};  // 10 pixels of a 540 x 960 screen further right
    EXPECT_EQ(ShiftDragEnd(script, 1, 0, 10), reached);
    const json held = ShiftHold(script, 1, 0.3);
    // The rest grows by 0.3 s and the wait after it shrinks by as much, so the tap stays at 0.1 +
    // 0.7 + 0.7 = 1.5 s.
    EXPECT_EQ(held["steps"][1]["hold"], 0.7);
    EXPECT_EQ(held["steps"][2], json({{"do", "wait"}, {"seconds", 0.7}}));
    // 0.4 - 1 would be negative; a rest stops at 0.
    EXPECT_EQ(ShiftHold(script, 1, -1)["steps"][1]["hold"], 0);
    // The drag itself took 0.1 + 0.4 s, which joins the wait of 1 s after it, so the tap still
    // comes at 1.5 s.
    EXPECT_EQ(WithoutStep(script, 1)["steps"][1], json({{"do", "wait"}, {"seconds", 1.5}}));
    EXPECT_EQ(WithoutStep(script, 1)["steps"].size(), 3u);
}

// --level starts at a level without a prepared save, and with --data-dir
// leaves the save pointing there.
TEST(LevelOption, StartsAtTheNamedLevelAndRefusesAnUnknownOne) {
    AutomationRun run;
    const std::string script = run.Script(R"({"steps": [
        {"do": "waitUntil", "object": "Level 2", "timeout": 5}, {"do": "quit"}]})");
    ASSERT_EQ(run.Run(kContent, {"--level", "Level2", "--script", script}), 0);
    engine::SettingsStore store(run.folder / "data" / "progress.db");
    // The saved index counts from zero, so Level2 is 1; the default of -1 would show that nothing
    // was saved.
    EXPECT_EQ(store.GetInt("currentLevelIndex", -1), 1);
    EXPECT_EQ(run.Run(kContent, {"--level", "Level99"}), 2);
}

}  // namespace
}  // namespace app
