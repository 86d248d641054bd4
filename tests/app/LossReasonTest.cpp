/*
 * Spoils one throw, or all of them, in a shipped level's winning script and checks the reason
 * given for the loss. The test saves the level's index as progress, runs the program on the
 * spoiled script with a trace, and takes the reason from the trace's log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "tests/CaseName.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using nlohmann::json;

struct LossCase {
    const char* level;
    // Counts from zero and must agree with `level`: the index picks the level played, the name
    // picks the script.
    int index;         // its place in the level list
    int spoiledThrow;  // this throw of its winning script is left out (-1: every one)
    const char* reason;
};

// A shipped level's winning script with one throw spoiled: a tap left out, or
// a drag on the cannon's stick left in the centre.
json Spoiled(const LossCase& loss) {
    std::ifstream in(std::string(PD_CONTENT_DIR "/scripts/") + loss.level + ".json");
    json script = json::parse(in);
    json kept = json::array();
    int throwNumber = 0;
    for (json step : script["steps"]) {
        // A tap counts as a throw unless its object lies under UI/; one that has no object counts
        // too.
        const bool isThrow = step["do"] == "drag" ||
                             (step["do"] == "tap" && step.value("object", "").rfind("UI/", 0) != 0);
        // The counter advances at each throw, so 1 spoils the second; with -1 it is not needed.
        if (isThrow && (loss.spoiledThrow < 0 || throwNumber++ == loss.spoiledThrow)) {
            if (step["do"] == "tap") continue;
            // The drag stays in place with its duration, so later throws keep their times.
            step["by"] = json::array({json::array({0, 0})});
        }
        // Leaves the game a second to log the reason before the script quits.
        if (step["do"] == "quit") kept.push_back({{"do", "wait"}, {"seconds", 1}});
        // The spoiled race is lost, so waiting for LevelCompleted would not end.
        if (step.value("levelState", "") == "LevelCompleted") step["levelState"] = "LevelFailed";
        kept.push_back(step);
    }
    script["steps"] = kept;
    return script;
}

class LossReasons : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossReasons, TheFailureScreenSaysWhy) {
    test::AutomationRun run;
    std::filesystem::create_directories(run.folder / "data");
    engine::SettingsStore store(run.folder / "data" / "progress.db");
    store.SetInt("currentLevelIndex", GetParam().index);
    // The program opens this file itself, so the index must be written out before it starts.
    ASSERT_TRUE(store.Flush());
    const std::string script = run.Script(Spoiled(GetParam()).dump());
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--script", script, "--trace", run.TracePath()}), 0);
    std::string said;
    for (const json& line : run.TraceLines())
        if (line["type"] == "log" && line["line"].get<std::string>().rfind("level lost: ", 0) == 0)
            said = line["line"];
    // If no line matched, `said` is still empty and this fails.
    EXPECT_EQ(said, std::string("level lost: ") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LossReasons,
                         ::testing::Values(LossCase{"Level1", 0, -1, "you filled no box"},
                                           LossCase{"Level4", 3, 1, "your box fell in the hole"},
                                           LossCase{"Level7", 6, 0, "the wall stopped you"},
                                           LossCase{"Level4", 3, 0, "the rival filled more boxes"}),
                         cases::NamedBy([](const LossCase& c) {
                             // Level4 appears twice, so the reason is needed to keep the test
                             // names apart.
                             return std::string(c.level) + " " + c.reason;
                         }));

}  // namespace
}  // namespace app
