#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/runners/Player.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

// The first shipped level with the game's UI, started as a tap on Play starts it.
class ShippedRace : public ::testing::Test {
protected:
    ShippedRace() {
        EXPECT_TRUE(engine.Scenes().LoadScene("Level1"));
        // The scene gets a moment to start up before its UI is asked to change screens.
        engine.Simulate(0.2);
        engine::SceneObject* ui = engine.FindObjectByPath("UI");
        ui->GetComponent<UIController>()->ShowGameCanvas();
        engine.Simulate(0.1);
    }
    engine::RectTransform* Layout(const char* path) {
        return engine.FindObjectByPath(path)->GetComponent<engine::RectTransform>();
    }
    // The user's figure: the runner's mesh outside its carried box.
    engine::MeshRenderer* UserFigure() {
        // Found by position, not by name: the first child of the first Player. Putting another
        // child before the mesh would make this pick the wrong object.
        return engine.FindObjectsOfType<Player>()
            .front()
            ->Owner()
            ->Children()
            .front()
            ->GetComponent<engine::MeshRenderer>();
    }

    // Declared before `engine`, which is bound to it: members are initialised in the order they
    // are declared.
    testing::GameTestContext context{PD_CONTENT_DIR};
    engine::Engine& engine = context.Engine();
};

TEST_F(ShippedRace, TheHudFollowsBothRunnersAndBadgesTheUsersOnScreen) {
    EXPECT_EQ(
        engine.FindObjectByPath("UI/Game/LevelNumber")->GetComponent<engine::TextLabel>()->text,
        "Level 1");
    // A dot's place is its anchor, a fraction of the course bar's width: near 0 at the start and
    // still below 1 while the race goes on.
    const float userAtStart = Layout("UI/Game/Course/UserDot")->anchorMin.x;
    const float rivalAtStart = Layout("UI/Game/Course/RivalDot")->anchorMin.x;
    EXPECT_LT(userAtStart, 0.05f);
    engine.Simulate(4.0);
    EXPECT_GT(Layout("UI/Game/Course/UserDot")->anchorMin.x, userAtStart + 0.1f);
    EXPECT_GT(Layout("UI/Game/Course/RivalDot")->anchorMin.x, rivalAtStart + 0.1f);
    EXPECT_LT(Layout("UI/Game/Course/UserDot")->anchorMin.x, 1.0f);

    // The badge's foot stands on the screen just above the runner's head (the
    // headless screen is the reference size, so reference and screen pixels agree).
    const engine::Vector3 feet = engine.FindObjectsOfType<Player>().front()->Owner()->Position();
    const engine::Vector3 onScreen =
        engine::Camera::Main()->WorldToScreenPoint(feet + engine::Vector3{0, 1.9f, 0});
    const engine::Vector2 badge = Layout("UI/Game/UserMarker")->anchoredPosition;
    EXPECT_NEAR(badge.x, onScreen.x, 20.0f);
    EXPECT_NEAR(badge.y, onScreen.y, 20.0f);
}

TEST_F(ShippedRace, TheUsersFigureShowsThroughWhileItRunsAndItsBoxesKeepTheirLook) {
    engine.Simulate(6.0);
    // With an empty stack the loop below would pass without checking a single box.
    ASSERT_FALSE(StackManager::sharedStack.empty());
    EXPECT_GT(UserFigure()->shownThrough.a, 0.0f);
    for (const auto& item : StackManager::sharedStack) {
        // An entry may be an empty handle or an item without a Box; both are passed over.
        const Box* box = item.Get() ? item.Get()->Owner()->GetComponent<Box>() : nullptr;
        if (box && box->boxMesh.Get()) {
            EXPECT_EQ(box->boxMesh.Get()->GetComponent<engine::MeshRenderer>()->shownThrough.a,
                      0.0f);
        }
    }
    // The figure shows through only while the game screen is up, so hiding that screen must bring
    // its alpha back to 0.
    engine.FindObjectByPath("UI/Game")->SetActive(false);
    engine.Simulate(0.1);
    EXPECT_EQ(UserFigure()->shownThrough.a, 0.0f);
}

bool HintShown(engine::Engine& engine) {
    return engine.FindObjectByPath("UI/Game/TapHint")->ActiveInHierarchy();
}

// The hint is the player's own target's, never the one the rival throws at on its road first.
TEST_F(ShippedRace, TheFirstLevelHintsAtItsFirstTargetAndWithoutATapSlowsForTwoSeconds) {
    EXPECT_TRUE(HintShown(engine));
    const engine::SceneObject* own = engine.FindObjectByPath("FillTarget0");
    const engine::SceneObject* runner = engine.FindObjectsOfType<Player>().front()->Owner();
    int slowFrames = 0;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        engine.Frame(1.0f / 60.0f);
        if (engine.Time().timeScale < 1.0f) {
            EXPECT_EQ(engine.Time().timeScale, 0.5f);
            if (slowFrames++ > 0) continue;
            EXPECT_LT(own->Position().z - runner->Position().z, 12.5f) << "slowed far from it";
            EXPECT_LT(Layout("UI/Game/TapHint")->anchoredPosition.x, 540.0f)
                << "the hint is not over the target on the player's side";
        }
    }
    EXPECT_NEAR(slowFrames, 120, 2);  // two seconds of the player's time, once
    EXPECT_TRUE(HintShown(engine));
    engine::Input::Current().InjectTouchBegan(0, {540, 1500});
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(HintShown(engine));
}

TEST_F(ShippedRace, AnEarlyTapEndsTheHintAndTheRaceKeepsItsSpeed) {
    engine.Simulate(1.0);
    // A pointer press here and a touch in the test above: either one ends the hint.
    engine::Input::Current().InjectPointerDown({540, 1500});
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(HintShown(engine));
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine.Frame(1.0f / 60.0f);
        // Stops at the first slowed frame, as going on would repeat the same failure for each
        // frame after it.
        ASSERT_EQ(engine.Time().timeScale, 1.0f);
    }
}

// A race let go by without a tap: the failure screen says why as a sentence, tells both runners'
// filled boxes on a card of its own, and its second button says where it leads.
TEST_F(ShippedRace, TheFailureScreenShowsBothRunnersBoxesAndNamesTheWayToTheMainMenu) {
    for (int frame = 0; frame < 60 * 40 && !engine.FindObjectByPath("UI/Fail")->ActiveSelf();
         ++frame)
        engine.Frame(1.0f / 60.0f);
    engine.Simulate(0.1);
    ASSERT_TRUE(engine.FindObjectByPath("UI/Fail")->ActiveInHierarchy());
    const auto text = [this](const char* path) {
        return engine.FindObjectByPath(path)->GetComponent<engine::TextLabel>()->text;
    };
    EXPECT_EQ(text("UI/Fail/Reason"), "You filled no box");
    EXPECT_EQ(text("UI/Fail/UserResult"), "You: 0 filled boxes");
    EXPECT_EQ(text("UI/Fail/RivalResult").rfind("Rival: ", 0), 0u);
    EXPECT_EQ(text("UI/Fail/Dismiss/Label"), "Main menu");
    EXPECT_EQ(text("UI/Complete/Dismiss/Label"), "Main menu");
}

}  // namespace
}  // namespace game
