#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/levels/InputWindows.h"
#include "app/levels/LevelRamp.h"

namespace app {
namespace {

using nlohmann::json;

// A race after the start: a tap at 2 s, a drag at 5 s that reaches 40
// pixels (80 in the script's reference pixels) across and rests 0.4 s.
const json kScript = json::parse(R"({"steps": [
    {"do": "waitUntil", "levelState": "LevelStarted"},
    {"do": "wait", "seconds": 2},
    {"do": "tap", "object": "A"},
    {"do": "wait", "seconds": 3},
    {"do": "drag", "object": "Stick", "by": [[80, 0]], "seconds": 0.1, "hold": 0.4},
    {"do": "waitUntil", "levelState": "LevelCompleted"}]})");

// What a play of a script sees: when each input comes, and the drag's reach and rest.
struct Played {
    double tap = -1, drag = -1, reach = 0, hold = 0;
};

Played Play(const json& script) {
    Played played;
    double clock = 0;
    for (const json& step : script["steps"]) {
        const std::string verb = step["do"];
        if (verb == "tap") played.tap = clock;
        if (verb == "drag") {
            played.drag = clock;
            played.reach = step["by"].back()[0].get<double>() / 2;
            played.hold = step["hold"];
        }
        if (verb == "wait") clock += step["seconds"].get<double>();
        if (verb == "drag") clock += step["seconds"].get<double>() + step["hold"].get<double>();
    }
    return played;
}

// A level that is won with the tap in [1.8, 2.5] s, the drag in [4.9, 5.3] s
// reaching 30 to 52 pixels, resting no more than 0.6 s.
bool Wins(const Played& p) {
    return p.tap >= 1.8 && p.tap <= 2.5 && p.drag >= 4.9 && p.drag <= 5.3 && p.reach >= 30 &&
           p.reach <= 52 && p.hold <= 0.6;
}

std::vector<StepWindows> Measure(const json& script, const WindowPlan& plan,
                                 bool (*wins)(const Played&)) {
    const auto play = [&](const std::vector<WindowTrial>& trials) {
        std::vector<bool> won;
        for (const WindowTrial& trial : trials) won.push_back(wins(Play(trial.script)));
        return won;
    };
    return MeasureWindows({json(), script}, plan, play)[1];
}

TEST(InputWindows, FindEachInputsRangeInTimeReachAndHold) {
    const std::vector<StepWindows> steps = Measure(kScript, FullPlan(), Wins);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].index, 2u);
    EXPECT_FALSE(steps[0].aimX.has_value());
    EXPECT_NEAR(steps[0].time.low, -0.2, 0.0125);
    EXPECT_NEAR(steps[0].time.high, 0.5, 0.0125);
    EXPECT_LE(steps[0].time.high, 0.5);  // only what was seen to win

    const StepWindows& drag = steps[1];
    ASSERT_TRUE(drag.drag && drag.aimX && drag.aimY && drag.hold);
    EXPECT_NEAR(drag.time.low, -0.1, 0.0125);
    EXPECT_NEAR(drag.time.high, 0.3, 0.0125);
    EXPECT_NEAR(drag.aimX->low, -10, 1);
    EXPECT_NEAR(drag.aimX->high, 12, 1);
    // Down, the reach never matters: the search stops at its limit, still winning.
    EXPECT_TRUE(drag.aimY->lowOpen && drag.aimY->highOpen);
    EXPECT_EQ(drag.aimY->Width(), 120);
    // No rest at all still wins: the rest cannot be shorter than none.
    EXPECT_TRUE(drag.hold->lowOpen);
    EXPECT_DOUBLE_EQ(drag.hold->low, -0.4);
    EXPECT_NEAR(drag.hold->high, 0.2, 0.0125);
    EXPECT_TRUE(drag.lands);
}

TEST(InputWindows, TheQuickPlanLooksOnlyAsFarAsTheFloorInTime) {
    const std::vector<StepWindows> steps = Measure(kScript, QuickPlan(0.25), Wins);
    // The tap's window is wider than the floor on its late side: not looked beyond.
    EXPECT_NEAR(steps[0].time.low, -0.2, 0.0125);
    EXPECT_TRUE(steps[0].time.highOpen);
    EXPECT_DOUBLE_EQ(steps[0].time.high, 0.25);
    EXPECT_NEAR(steps[1].time.low, -0.1, 0.0125);
    EXPECT_TRUE(steps[1].time.highOpen);
    EXPECT_FALSE(steps[1].aimX || steps[1].hold);
}

TEST(InputWindows, AnInputTheRaceIsWonWithoutNeverLands) {
    const auto tapOnly = [](const Played& p) { return p.tap >= 1.8 && p.tap <= 2.5; };
    const std::vector<StepWindows> steps = Measure(kScript, QuickPlan(0.25), tapOnly);
    EXPECT_TRUE(steps[0].lands);
    EXPECT_FALSE(steps[1].lands);
}

TEST(InputWindows, AnInputRightAfterTheStartCannotComeEarlier) {
    json script = kScript;
    script["steps"].erase(1);  // the tap at once
    const std::vector<StepWindows> steps =
        Measure(script, QuickPlan(0.25), [](const Played& p) { return p.tap <= 0.5; });
    EXPECT_TRUE(steps[0].time.lowOpen);
    EXPECT_EQ(steps[0].time.low, 0.0);
}

TEST(LevelRamp, TriesFollowEachWindowAndTheNarrowestAreNamed) {
    StepWindows easy{2, false, true, {-2, 2}};
    StepWindows tight{4, false, true, {-0.2, 0.15}};
    // A 0.35 s window is hit by a 0.15 s scatter about erf(0.35 / 0.424) = 76 % of the time.
    const double tightHit = std::erf(0.35 / (2 * std::sqrt(2.0) * 0.15));
    EXPECT_NEAR(TriesToWin({easy}), 1.0, 1e-6);
    EXPECT_NEAR(TriesToWin({easy, tight, tight}), 1 / (tightHit * tightHit), 1e-3);

    StepWindows drag{6, true, true, {-1, 1}};
    drag.aimX = WindowRange{-10, 6};
    drag.aimY = WindowRange{-30, 30};
    drag.hold = WindowRange{-0.4, 0.2};
    const LevelRamp ramp = SummarizeRamp({easy, tight, drag}, 31.5);
    EXPECT_EQ(ramp.inputs, 3);
    EXPECT_DOUBLE_EQ(ramp.narrowestWindow, tight.time.Width());
    EXPECT_EQ(ramp.windowStep, 1u);
    EXPECT_EQ(ramp.narrowestAimWindow, 16.0);
    EXPECT_EQ(ramp.aimStep, 2u);
    EXPECT_NEAR(*ramp.narrowestHoldWindow, 0.6, 1e-9);
    EXPECT_GT(ramp.difficulty, TriesToWin({easy, tight}));
    EXPECT_FALSE(SummarizeRamp({easy}, 20).narrowestAimWindow.has_value());
}

}  // namespace
}  // namespace app
