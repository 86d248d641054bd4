#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using test::AutomationRun;

// The first level from launch, played with keys only: Return starts it,
// Escape pauses it and Escape again lets it go on, it is lost for want of a
// throw, Escape leaves the failure screen once its dismiss button is shown,
// and Space starts it again.
TEST(KeyShortcuts, StartPauseAndDismissAsAPhonesTapsAndBackKeyWould) {
    AutomationRun run;
    const std::string script = run.Script(R"({"steps": [
        {"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},
        {"do": "key", "key": "Return"},
        {"do": "waitUntil", "levelState": "LevelStarted", "timeout": 1},
        {"do": "wait", "seconds": 0.5},
        {"do": "key", "key": "Escape"},
        {"do": "waitUntil", "object": "UI/PauseMenu/Resume", "timeout": 1},
        {"do": "wait", "seconds": 1},
        {"do": "key", "key": "Escape"},
        {"do": "waitUntil", "levelState": "LevelFailed", "timeout": 40},
        {"do": "waitUntil", "object": "UI/Fail/Replay", "timeout": 2},
        {"do": "key", "key": "Escape"},
        {"do": "wait", "seconds": 2.5},
        {"do": "key", "key": "Escape"},
        {"do": "waitUntil", "levelState": "LevelIdle", "timeout": 1},
        {"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},
        {"do": "key", "key": "Space"},
        {"do": "waitUntil", "levelState": "LevelStarted", "timeout": 1},
        {"do": "quit"}]})");
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--script", script, "--trace", run.TracePath()}), 0);
    std::vector<std::string> states;
    double failedAt = 0, idleAt = 0;
    for (const auto& line : run.TraceLines()) {
        if (line["type"] != "levelState") continue;
        states.push_back(line["state"]);
        if (line["state"] == "LevelFailed") failedAt = line["t"];
        if (line["state"] == "LevelIdle") idleAt = line["t"];
    }
    EXPECT_EQ(states, (std::vector<std::string>{"LevelStarted", "LevelFailed", "LevelIdle",
                                                "LevelStarted"}));
    // The first Escape on the failure screen came while its dismiss was held back.
    EXPECT_GT(idleAt - failedAt, 2.4);
}

}  // namespace
}  // namespace app
