#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using test::AutomationRun;

// The shipped script of a level, as it stands or with a pause of a second
// (through the pause button, then Resume) in the middle of its first long
// wait of the race. The waits around it keep the game time of the original
// wait: the taps' frames frozen and unfrozen cancel out.
std::string LevelScript(const std::string& level, bool withPause) {
    std::ifstream in(std::string(PD_CONTENT_DIR) + "/scripts/" + level + ".json");
    nlohmann::json script = nlohmann::json::parse(in);
    if (!withPause) return script.dump();
    nlohmann::json& steps = script["steps"];
    bool racing = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        racing = racing || steps[i].value("levelState", "") == "LevelStarted";
        if (!racing || steps[i]["do"] != "wait" || steps[i]["seconds"] < 2.0) continue;
        const double seconds = steps[i]["seconds"];
        steps[i]["seconds"] = 1.0;
        const nlohmann::json pause =
            nlohmann::json::array({{{"do", "tap"}, {"object", "UI/Game/Pause"}},
                                   {{"do", "wait"}, {"seconds", 1.0}},
                                   {{"do", "tap"}, {"object", "UI/PauseMenu/Resume"}},
                                   {{"do", "wait"}, {"seconds", seconds - 1.0}}});
        steps.insert(steps.begin() + long(i) + 1, pause.begin(), pause.end());
        return script.dump();
    }
    ADD_FAILURE() << level << " has no long wait while racing";
    return script.dump();
}

nlohmann::json EndOf(const std::string& level, bool withPause) {
    AutomationRun run;
    const std::string script = run.Script(LevelScript(level, withPause));
    EXPECT_EQ(
        run.Run(PD_CONTENT_DIR, {"--level", level, "--script", script, "--trace", run.TracePath()}),
        0);
    const auto lines = run.TraceLines();
    return lines.empty() ? nlohmann::json() : lines.back();
}

// A throwing level and a cannon level: the press on the pause button and on
// Resume neither throws nor fires, and the frozen second changes nothing.
TEST(PausedRace, APauseAndResumeLeaveTheRaceAsItWouldHaveGone) {
    for (const char* level : {"Level1", "Level2"}) {
        nlohmann::json plain = EndOf(level, false);
        nlohmann::json paused = EndOf(level, true);
        ASSERT_EQ(plain["type"], "end") << level;
        EXPECT_EQ(plain["levelState"], "LevelCompleted") << level;
        EXPECT_EQ(paused["frame"].get<int>(), plain["frame"].get<int>() + 60) << "frozen frames";
        paused.erase("frame");
        plain.erase("frame");
        EXPECT_EQ(paused, plain) << level;
    }
}

}  // namespace
}  // namespace app
