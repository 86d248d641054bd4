#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "game/runners/Player.h"
#include "game/track/AimTarget.h"
#include "game/ui/CannonLesson.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

// A shipped level with the game's UI, started as a tap on Play starts it.
class CannonLessonRace : public ::testing::Test {
protected:
    void Start(const char* level) {
        ASSERT_TRUE(engine.Scenes().LoadScene(level));
        engine.Simulate(0.2);
        engine.FindObjectByPath("UI")->GetComponent<UIController>()->ShowGameCanvas();
        engine.Simulate(0.1);
    }
    bool HintShown() {
        return engine.FindObjectByPath("UI/Game/Stick/AimHint")->ActiveInHierarchy();
    }
    // Runs until the hint shows, at most `seconds`; false if it never did.
    bool RunUntilHint(double seconds) {
        for (int frame = 0; frame < int(seconds * 60) && !HintShown(); ++frame)
            engine.Frame(1.0f / 60.0f);
        return HintShown();
    }
    engine::Vector2 StickCentre() {
        const auto rect = engine::UIEventSystem::Current().Layout().ScreenRectOf(
            *engine.FindObjectByPath("UI/Game/Stick"));
        return (rect->min + rect->max) * 0.5f;
    }

    testing::GameTestContext context{PD_CONTENT_DIR};
    engine::Engine& engine = context.Engine();
};

TEST_F(CannonLessonRace, TheFirstCannonLevelTeachesTheStickNearItsTargetAndStepsAsideWhileHeld) {
    Start("Level2");
    AimTarget* target = engine.FindObjectsOfType<CannonLesson>().front()->target.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(HintShown());  // the target is still far off at the start
    ASSERT_TRUE(RunUntilHint(10.0));
    const float runnerZ = engine.FindObjectsOfType<Player>().front()->Owner()->Position().z;
    EXPECT_LT(target->Owner()->Position().z - runnerZ, 20.5f);
    EXPECT_EQ(engine.FindObjectByPath("UI/Game/Stick/AimHint/Label")
                  ->GetComponent<engine::TextLabel>()
                  ->text,
              "Drag to aim, let go to stop");

    engine::Input::Current().InjectPointerDown(StickCentre());
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(HintShown());
    engine::Input::Current().InjectPointerUp(StickCentre());
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(HintShown());  // missed: the lesson goes on

    target->swithTarget();
    engine.Simulate(0.1);
    EXPECT_FALSE(HintShown());
    target->swithTarget();  // flipped back: the player has seen how, the lesson is over
    engine.Simulate(0.5);
    EXPECT_FALSE(HintShown());
}

TEST_F(CannonLessonRace, ALevelWithoutALessonNeverShowsTheHint) {
    Start("Level4");
    EXPECT_FALSE(RunUntilHint(20.0));
}

TEST(CannonCoachHand, LetsGoBeforeTheCannonsSecondShotInEveryRound) {
    constexpr float kSecondShot = 0.7f;  // the cannon fires again while still held
    float lastDown = 0.0f, pulled = 0.0f;
    for (float t = 0.0f; t < 2.0f * CannonCoach::kRoundSeconds; t += 0.01f) {
        const float drag = CannonCoach::DragAt(t);
        const float inRound = std::fmod(t, CannonCoach::kRoundSeconds);
        if (drag >= 0.0f) lastDown = std::max(lastDown, inRound);
        pulled = std::max(pulled, drag);
    }
    EXPECT_LT(lastDown, kSecondShot);
    EXPECT_EQ(pulled, 1.0f);
    EXPECT_LT(CannonCoach::DragAt(CannonCoach::kRoundSeconds - 0.05f), 0.0f);  // lifted a while
}

}  // namespace
}  // namespace game
