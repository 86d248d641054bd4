#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/LevelTries.h"

namespace app {
namespace {

std::vector<nlohmann::json> Trace(const std::vector<const char*>& lines) {
    std::vector<nlohmann::json> trace;
    for (const char* line : lines) trace.push_back(nlohmann::json::parse(line));
    return trace;
}

// Level2 alone: its try starts at frame 6, a pick-up 40 frames later.
const std::vector<const char*> kAlone = {
    R"({"t":0.0,"frame":0,"type":"sceneLoaded","scene":"Level2"})",
    R"({"t":0.03,"frame":2,"type":"sceneLoaded","scene":"UIScene"})",
    R"({"t":0.1,"frame":6,"type":"levelState","state":"LevelStarted"})",
    R"({"t":0.77,"frame":46,"type":"event","event":"BoxCollected","args":["Box3"]})",
    R"({"t":1.0,"frame":60,"type":"levelState","state":"LevelCompleted"})",
    R"({"t":1.0,"frame":60,"type":"end","levelState":"LevelCompleted"})",
};

// A sitting of Level1 and then Level2, whose try starts at frame 300 and whose pick-up comes
// `pickUp` frames after that.
std::vector<nlohmann::json> Sitting(const char* pickUp) {
    return Trace({
        R"({"t":0.0,"frame":0,"type":"sceneLoaded","scene":"Level1"})",
        R"({"t":0.03,"frame":2,"type":"sceneLoaded","scene":"UIScene"})",
        R"({"t":0.1,"frame":6,"type":"levelState","state":"LevelStarted"})",
        R"({"t":4.0,"frame":240,"type":"levelState","state":"LevelCompleted"})",
        R"({"t":4.2,"frame":250,"type":"sceneLoaded","scene":"Level2"})",
        R"({"t":4.3,"frame":256,"type":"sceneLoaded","scene":"UIScene"})",
        R"({"t":5.0,"frame":300,"type":"levelState","state":"LevelStarted"})",
        (std::string(R"({"t":5.5,"frame":)") + pickUp +
         R"(,"type":"event","event":"BoxCollected","args":["Box3"]})")
            .c_str(),
        R"({"t":5.9,"frame":354,"type":"levelState","state":"LevelCompleted"})",
    });
}

TEST(LevelTries, SplitATraceIntoItsLevelsTriesFromLevelStarted) {
    const std::vector<LevelTry> tries = LevelTries(Sitting("340"));
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[0].level, "Level1");  // the UI scene loaded after it is no level
    EXPECT_EQ(tries[1].level, "Level2");
    // Frames count from the try's LevelStarted; the game time is left out.
    EXPECT_EQ(tries[1].lines.front(), R"({"frame":0,"type":"levelState","state":"LevelStarted"})");
    EXPECT_EQ(tries[1].lines.size(), 3u);  // to its outcome, the scene loads before it left out
}

// The same play, at another moment of a sitting, is the same try; a difference put in by hand
// is named by its first line, with the frame and the event on both sides.
TEST(LevelTries, ATryInASittingComparesWithTheSameLevelPlayedAlone) {
    const LevelTry alone = LevelTries(Trace(kAlone)).front();
    EXPECT_EQ(FirstDifference(LevelTries(Sitting("340"))[1], alone), "");

    EXPECT_EQ(FirstDifference(LevelTries(Sitting("341"))[1], alone),
              R"(line 2: {"frame":41,"type":"event","args":["Box3"],"event":"BoxCollected"} | )"
              R"({"frame":40,"type":"event","args":["Box3"],"event":"BoxCollected"})");

    LevelTry cutShort = LevelTries(Sitting("340"))[1];
    cutShort.lines.pop_back();
    EXPECT_EQ(FirstDifference(cutShort, alone),
              R"(line 3: (none) | {"frame":54,"type":"levelState","state":"LevelCompleted"})");
}

}  // namespace
}  // namespace app
