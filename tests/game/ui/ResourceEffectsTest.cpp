/*
 * Raises the magnet and shake events in a running race and checks what they do to the stacked
 * boxes. The fixture loads a level and starts it through the UI controller. Each test then counts
 * the boxes of both sides in the one stack they share, raises an event, lets simulated time pass
 * and counts again. Counts are compared with ones taken just before the event, so the tests do not
 * depend on how many boxes the level holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

// The first shipped level's race, started as a tap on Play starts it.
class ResourceEffectsRace : public ::testing::Test {
protected:
    ResourceEffectsRace() {
        EXPECT_TRUE(engine.Scenes().LoadScene("Level1"));
        engine.Simulate(0.2);
        engine.FindObjectByPath("UI")->GetComponent<UIController>()->ShowGameCanvas();
        engine.Simulate(0.1);
    }
    // Boxes of both sides lie in the same stack, so the side is read from each box. An entry may
    // yield null or belong to an object without a Box; such entries are passed over.
    int Stacked(PlayerSide side) {
        int count = 0;
        for (const auto& entry : StackManager::sharedStack) {
            const StackItem* item = entry.Get();
            const Box* box = item ? item->Owner()->GetComponent<Box>() : nullptr;
            if (box && item->isStacked && box->playerSide == side) ++count;
        }
        return count;
    }
    // The free boxes on the user's road this far ahead of its runner.
    int FreeAhead(float reach) {
        const engine::Vector3 at = engine.FindObjectsOfType<Player>().front()->Owner()->Position();
        int count = 0;
        engine.ForEachObjectOfType<Box>([&](Box* box) {
            const engine::Vector3 p = box->Owner()->Position();
            if (box->playerSide == PlayerSide::Emeny && p.z > at.z && p.z <= at.z + reach &&
                std::abs(p.x - at.x) < 0.9f)
                ++count;
        });
        return count;
    }

    // Must stay above the engine reference, which is bound from it.
    testing::GameTestContext context{PD_CONTENT_DIR};
    engine::Engine& engine = context.Engine();
};

TEST_F(ResourceEffectsRace, MagnetPullsTheFreeBoxesAheadOnTheUsersRoadIntoItsStack) {
    const int ahead = FreeAhead(14.0f);
    ASSERT_GT(ahead, 0);
    const int before = Stacked(PlayerSide::Player);
    const int rivalBefore = Stacked(PlayerSide::SecondPlayer);
    GameCanvas::onMagnet.Raise();
    engine.Simulate(1.5);
    // At least, not exactly: the runner keeps running for these 1.5 s and may collect boxes beyond
    // the counted ones.
    EXPECT_GE(Stacked(PlayerSide::Player), before + ahead);
    EXPECT_EQ(Stacked(PlayerSide::SecondPlayer), rivalBefore);  // the rival's road is left alone
}

TEST_F(ResourceEffectsRace, ShakesDropsTheRivalsOwnTopBoxAndNeverTheUsers) {
    // Waits at most 1200 frames, 20 s of race, for the rival's first box; the check below ends the
    // test if none came.
    for (int frame = 0; frame < 60 * 20 && Stacked(PlayerSide::SecondPlayer) < 1; ++frame)
        engine.Frame(1.0f / 60.0f);
    ASSERT_GE(Stacked(PlayerSide::SecondPlayer), 1);
    GameCanvas::onMagnet.Raise();  // so the shared stack's top is the user's
    engine.Simulate(1.5);
    const StackItem* sharedTop = StackManager::sharedStack.back().Get();
    const int user = Stacked(PlayerSide::Player);
    const int rival = Stacked(PlayerSide::SecondPlayer);
    GameCanvas::onShake.Raise();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Stacked(PlayerSide::SecondPlayer), rival - 1);
    EXPECT_EQ(Stacked(PlayerSide::Player), user);
    EXPECT_EQ(StackManager::sharedStack.back().Get(), sharedTop);
    // With no box left on the rival's side a shake does nothing.
    for (int shake = 0; shake < rival; ++shake) GameCanvas::onShake.Raise();
    // The first shake took one box, so the loop makes one shake more than there are boxes left.
    // With rival = 3 the count goes 2, then 1, then 0, and the last shake finds none.
    EXPECT_EQ(Stacked(PlayerSide::SecondPlayer), 0);
    EXPECT_EQ(Stacked(PlayerSide::Player), user);
}

}  // namespace
}  // namespace game
