/*
 * Plays one drag step through a ScriptRunner on a real engine and checks the touch that the game
 * would see. PlayDrag parses the step, lets the runner act before each frame and records time,
 * phase and position of the first touch after it. The tests then read that record, using
 * PositionAt to ask where the finger was at a given moment. The screen size is shared by the whole
 * process, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "app/automation/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace app {
namespace {

struct Seen {
    double time;
    engine::TouchPhase phase;
    engine::Vector2 position;
};

// Plays a one-step script and notes the script finger in every frame.
std::vector<Seen> PlayDrag(const std::string& step) {
    engine::Engine engine{engine::EngineOptions{PD_FIXTURES_DIR "/content", true}};
    engine.Scenes().LoadScene("Empty");
    const engine::Result<PlayScript> parsed =
        ParsePlayScript("{\"steps\": [" + step + "]}", "drag.json");
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    // The locator fails for every object, so the steps played here give their start with "at".
    ScriptRunner runner(*parsed, engine,
                        [](engine::SceneObject&) -> engine::Result<engine::Vector2> {
                            return engine::Fail("not on screen");
                        });
    std::vector<Seen> seen;
    // The limit of 200 frames, about 3.3 seconds, ends a runner that never finishes; the longest
    // drag here takes 1.5 seconds.
    for (int frame = 0; frame < 200 && runner.BeforeFrame() == ScriptRunner::Status::Running;
         ++frame) {
        engine.Frame(1.0f / 60.0f);
        const engine::Input& input = engine::Input::Current();
        if (input.TouchCount() > 0)
            seen.push_back(
                {engine.Time().time, input.GetTouch(0).phase, input.GetTouch(0).position});
    }
    // The BeforeFrame call that ends the loop has no frame after it there. This extra one lets the
    // record show what that call did to the finger, such as lifting it.
    engine.Frame(1.0f / 60.0f);
    const engine::Input& input = engine::Input::Current();
    if (input.TouchCount() > 0)
        seen.push_back({engine.Time().time, input.GetTouch(0).phase, input.GetTouch(0).position});
    return seen;
}

// Gives the first recorded position at or after the time, or the last one when the time lies
// beyond the record. The small margin absorbs rounding in the summed frame times. The record must
// not be empty.
engine::Vector2 PositionAt(const std::vector<Seen>& seen, double time) {
    for (const Seen& frame : seen)
        if (frame.time + 1e-6 >= time) return frame.position;
    return seen.back().position;
}

TEST(ScriptDrag, PressesMovesThroughEveryPointInTimeRestsAndLifts) {
    const auto seen = PlayDrag(R"({"do": "drag", "at": [100, 100],
        "through": [[200, 100], [200, 300]], "seconds": 1, "hold": 0.5})");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen.front().position, (engine::Vector2{100, 100}));
    const double start = seen.front().time;
    // Both legs take half a second, whatever their length. PositionAt may answer up to a frame
    // late: at 200 pixels a second that is 3.3 pixels, within the 4 allowed. The second leg is
    // twice as long and so gets 8.
    EXPECT_NEAR(PositionAt(seen, start + 0.25).x, 150.0f, 4.0f);  // half way along the first leg
    EXPECT_NEAR(PositionAt(seen, start + 0.5).x, 200.0f, 4.0f);
    EXPECT_NEAR(PositionAt(seen, start + 0.75).y, 200.0f, 8.0f);
    EXPECT_EQ(PositionAt(seen, start + 1.2), (engine::Vector2{200, 300}));  // resting
    EXPECT_EQ(seen.back().phase, engine::TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, (engine::Vector2{200, 300}));
    // One second of movement and half a second of hold, give or take three frames.
    EXPECT_NEAR(seen.back().time - start, 1.5, 0.05);
    for (size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_NE(seen[i].phase, engine::TouchPhase::Began) << "one press only, frame " << i;
}

TEST(ScriptDrag, OffsetsAreReferencePixelsScaledToTheScreen) {
    engine::Screen::SetSize(540, 960);  // half a phone screen: offsets count half
    const auto seen = PlayDrag(R"({"do": "drag", "at": [270, 800], "by": [[-100, 40]],
        "seconds": 0.2})");
    // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
    // would keep the small screen.
    engine::Screen::SetSize(1080, 1920);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().phase, engine::TouchPhase::Ended);
    // The offset (-100, 40) is halved to (-50, 20) and added to (270, 800), which is in screen
    // pixels and is not scaled.
    EXPECT_EQ(seen.back().position, (engine::Vector2{220, 820}));
}

}  // namespace
}  // namespace app
