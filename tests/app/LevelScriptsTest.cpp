/*
 * Plays levels through AutomationRun and judges them by the trace: once with the level's own
 * script, which must win, and once with that script cut off after the start, which must lose. The
 * fixture saves the level's index in the run's data folder before the game starts, and LevelPlayed
 * confirms from the trace that this level was the one played. A separate test plays nothing and
 * checks that the levels listed in the first scene have script files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SettingsStore.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using nlohmann::json;
using test::AutomationRun;

const std::string kContent = PD_CONTENT_DIR;

json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The type is compared first because lines of other types may have no state, and looking up a
// missing key in const JSON is undefined.
bool Reached(const std::vector<json>& trace, const char* state) {
    for (const json& line : trace)
        if (line["type"] == "levelState" && line["state"] == state) return true;
    return false;
}

// The level scene that was loaded when the level was first completed or failed.
std::string LevelPlayed(const std::vector<json>& trace) {
    std::string level;
    // Later loads replace earlier ones, and the loop stops at the first result so that a level
    // loaded after it is not taken for the one played. Without a result the last level loaded is
    // returned, and without any level scene an empty string.
    for (const json& line : trace) {
        if (line["type"] == "sceneLoaded" && line["scene"] != "UIScene") level = line["scene"];
        if (line["type"] == "levelState" &&
            (line["state"] == "LevelCompleted" || line["state"] == "LevelFailed"))
            break;
    }
    return level;
}

struct ShippedLevel {
    const char* scene;
    int index;  // its place in the level list
};

// Each shipped level played from launch with its own script, on a saved
// progress that points at it.
class LevelScripts : public ::testing::TestWithParam<ShippedLevel> {
protected:
    // The folder is made before the store opens its file in it. The store is local, so it is gone
    // again before Play starts the game on the same file.
    LevelScripts() {
        std::filesystem::create_directories(run.folder / "data");
        engine::SettingsStore store(run.folder / "data" / "progress.db");
        store.SetInt("currentLevelIndex", GetParam().index);
        // EXPECT, because gtest's fatal assertions return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(store.Flush());
    }

    std::string LevelScript() const { return kContent + "/scripts/" + GetParam().scene + ".json"; }
    // The level's own script up to the moment it starts the level, then hands off.
    std::string StartOnly() {
        json script = ReadJson(LevelScript());
        json& steps = script["steps"];
        size_t started = 0;
        // Keeps one past the match, so 0 can mean not found and the value is also where the cut
        // begins: a wait at index 1 gives 2, and steps 0 and 1 stay. There is no break, so the
        // last such wait counts.
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].value("levelState", "") == "LevelStarted") started = i + 1;
        EXPECT_GT(started, 0u) << "the script never waits for the level to start";
        steps.erase(steps.begin() + std::ptrdiff_t(started), steps.end());
        // Stands in for the race inputs and must outlast the race, as the test expects LevelFailed
        // in the trace before the script runs out.
        steps.push_back({{"do", "wait"}, {"seconds", 40}});
        return run.Script(script.dump());
    }
    // A wrong exit code is noted but does not stop the test, so callers make sure the trace is not
    // empty before they use it.
    std::vector<json> Play(const std::string& script, int expectedExit) {
        EXPECT_EQ(run.Run(kContent, {"--script", script, "--trace", run.TracePath()}),
                  expectedExit);
        return run.TraceLines();
    }

    AutomationRun run;
};

TEST_P(LevelScripts, ItsScriptWinsIt) {
    const std::vector<json> trace = Play(LevelScript(), 0);
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(Reached(trace, "LevelCompleted"));
    EXPECT_FALSE(Reached(trace, "LevelFailed"));
    EXPECT_EQ(LevelPlayed(trace), GetParam().scene);
    const json& end = trace.back();
    // Fatal, since the lookups below need the fields of the closing line.
    ASSERT_EQ(end["type"], "end");
    EXPECT_FALSE(end.contains("error")) << end.dump();
    // A win needs a filled box and no fewer than the rival's.
    const int user = end["player"]["filledBoxes"], rival = end["rival"]["filledBoxes"];
    EXPECT_GT(user, 0);
    EXPECT_GE(user, rival);
    EXPECT_GT(rival, 0) << "the rival fills boxes at its own stop gates";
}

TEST_P(LevelScripts, WithoutInputItIsLost) {
    const std::vector<json> trace = Play(StartOnly(), 0);
    ASSERT_FALSE(trace.empty());
    EXPECT_FALSE(Reached(trace, "LevelCompleted"));
    EXPECT_TRUE(Reached(trace, "LevelFailed"));
    EXPECT_EQ(LevelPlayed(trace), GetParam().scene);
}

// The indices are written by hand and must follow the level list; one that points at another level
// fails the LevelPlayed check.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelScripts,
                         ::testing::Values(ShippedLevel{"Level1", 0}, ShippedLevel{"Level2", 1},
                                           ShippedLevel{"Level3", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(LevelContent, EveryListedLevelHasAScript) {
    const json project = ReadJson(kContent + "/project.json");
    const json first =
        ReadJson(kContent + "/scenes/" + project["firstScene"].get<std::string>() + ".json");
    std::vector<std::string> levels;
    // The list is found by component type, not by object name. Objects without components count as
    // having an empty array.
    for (const json& object : first["objects"])
        for (const json& component : object.value("components", json::array()))
            if (component["type"] == "SceneLoader") levels = component["sceneNames"];
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels)
        EXPECT_TRUE(std::filesystem::exists(kContent + "/scripts/" + level + ".json")) << level;
}

}  // namespace
}  // namespace app
