/*
 * Plays the race scene without a display, one sixtieth of a second per frame, and checks how the
 * level ends. The parameterised test starts the level, then after every frame fills boxes the
 * runners have just stacked, until the level leaves its started state or the time runs out. The
 * filled counts decide the outcome, and a won race is run on to see the boxes open. A separate
 * test swaps the runners' roads and watches the finish event. The events and the level state are
 * static, so both tests reset them before their engine goes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/track/StopZone.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

// The fills are budgets: how many stacked boxes of each side the test fills before it lets the
// rest pass.
struct RaceCase {
    const char* name;
    int userFills, rivalFills;
    LevelState outcome;
};

// The race level from the start to its outcome, headless. Stop zones come
// with the track; here the test fills the first boxes each runner picks up.
class RaceTest : public ::testing::TestWithParam<RaceCase> {
protected:
    // The test's own subscribers are gone by now: none may hear the engine's teardown.
    ~RaceTest() override { engine::StaticState::ResetAll(); }

    // The budgets come in by reference and carry over from frame to frame. A box of a side other
    // than the user's draws on the rival's budget.
    void FillNewlyStacked(int& userLeft, int& rivalLeft) {
        for (Box* box : context.Engine().FindObjectsOfType<Box>()) {
            // A box already filled must not spend the budget a second time while it stays stacked.
            if (!box->stackItem || !box->stackItem->isStacked || box->isFilled) continue;
            int& left = box->playerSide == PlayerSide::Player ? userLeft : rivalLeft;
            if (left <= 0) continue;
            --left;
            // Raises the event a stop zone would raise, so the runner counts the box and stands
            // for the 0.5 seconds given here.
            StopZone::onStopZoneEnter.Raise(0.5f, box->Owner());
        }
    }
    // Runs until the level ends, at most `seconds`.
    void RunToOutcome(const RaceCase& c, double seconds) {
        int userLeft = c.userFills, rivalLeft = c.rivalFills;
        // Counts simulated time, not real time: 30 seconds are about 1800 frames at most.
        for (double t = 0; t < seconds && GameManager::IsLevelStarted(); t += kFrame) {
            context.Engine().Frame(kFrame);
            FillNewlyStacked(userLeft, rivalLeft);
        }
    }

    // Members are destroyed after the destructor's body, so the engine still exists while the
    // static state is reset.
    GameTestContext context{PD_CONTENT_DIR};
};

TEST_P(RaceTest, RunsFromTheStartToItsOutcome) {
    const RaceCase& c = GetParam();
    ASSERT_TRUE(context.Engine().Scenes().LoadScene("RaceTest"));
    // The loaded objects get a frame of their own before the level starts.
    context.Engine().Frame(kFrame);
    Player* user = context.Engine().FindObjectsOfType<Player>().at(0);
    SecondPlayer* rival = context.Engine().FindObjectsOfType<SecondPlayer>().at(0);
    CameraFollow* camera = context.Engine().FindObjectsOfType<CameraFollow>().at(0);
    GameManager::SetLevelState(LevelState::LevelStarted);

    RunToOutcome(c, 30.0);
    // A race that ran out of time is still in LevelStarted, which matches none of the cases, so it
    // stops here.
    ASSERT_EQ(GameManager::levelState, c.outcome);
    EXPECT_EQ(user->collectedBoxes, 3);
    EXPECT_EQ(rival->collectedBoxes, 2);
    EXPECT_EQ(user->filledBoxes, c.userFills);
    EXPECT_EQ(rival->filledBoxes, c.rivalFills);
    EXPECT_EQ(rival->shootIndex, 1);  // its one target
    EXPECT_TRUE(camera->isFinish);

    // A won race opens the filled boxes that the collectors deliver.
    context.Engine().Simulate(5.0);
    int opened = 0;
    for (Box* box : context.Engine().FindObjectsOfType<Box>()) {
        // A box without an animator counts as one with no triggers. The conditional yields a
        // temporary, which the const reference keeps alive.
        const auto& triggers =
            box->animator ? box->animator->ReceivedTriggers() : std::vector<std::string>{};
        const bool wasOpened =
            std::find(triggers.begin(), triggers.end(), "Box_Open") != triggers.end();
        opened += wasOpened;
        // Reads as "opened implies started"; the particle is not touched for a box that stayed
        // shut.
        EXPECT_TRUE(!wasOpened || box->fakeParticle->started);
    }
    // The tie opens 2 + 2 = 4 boxes, a lost race none.
    EXPECT_EQ(opened, c.outcome == LevelState::LevelCompleted ? c.userFills + c.rivalFills : 0);
}

// A tie wins at 2 to 2 but not at 0 to 0: the user needs a filled box as well as no fewer than the
// rival.
INSTANTIATE_TEST_SUITE_P(Outcomes, RaceTest,
                         ::testing::Values(RaceCase{"UserFillsOne", 1, 0,
                                                    LevelState::LevelCompleted},
                                           RaceCase{"Tie", 2, 2, LevelState::LevelCompleted},
                                           RaceCase{"NothingFilled", 0, 0, LevelState::LevelFailed},
                                           RaceCase{"RivalAhead", 1, 2, LevelState::LevelFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crossing may leave the user on road 1 at the finish and the rival on
// road 0: the finish spans both roads.
TEST(RaceOnSwappedRoads, TheFinishStartsWhenTheUserReachesItOnEitherRoad) {
    GameTestContext context{PD_CONTENT_DIR};
    ASSERT_TRUE(context.Engine().Scenes().LoadScene("RaceTest"));
    context.Engine().Frame(kFrame);
    Player* user = context.Engine().FindObjectsOfType<Player>().at(0);
    SecondPlayer* rival = context.Engine().FindObjectsOfType<SecondPlayer>().at(0);
    FinishZone* zone = context.Engine().FindObjectsOfType<FinishZone>().at(0);
    // Set after the first frame and before the start, so each runner heads for the other road
    // during the race.
    user->roadX = user->_roadX1;
    rival->roadX = rival->_roadX0;
    struct StartWatch {
        Player* user;
        std::vector<engine::Vector3> userAt;
        void Started() { userAt.push_back(user->Owner()->Position()); }
    } watch{user, {}};
    // The event keeps the address of the local watch, which therefore has to live until the reset
    // at the end.
    FinishZone::onFinishStart.Subscribe<&StartWatch::Started>(&watch);
    GameManager::SetLevelState(LevelState::LevelStarted);
    for (double t = 0; t < 30 && GameManager::IsLevelStarted(); t += kFrame)
        context.Engine().Frame(kFrame);

    ASSERT_FALSE(watch.userAt.empty()) << "the user on road 1 never finished";
    EXPECT_NEAR(watch.userAt.front().x, user->_roadX1, 0.05f);
    EXPECT_TRUE(zone->isFinishEnd);
    EXPECT_EQ(GameManager::levelState, LevelState::LevelFailed);  // nothing was filled
    // There is no fixture destructor here, so the reset is made by hand while the watch and the
    // engine both still exist.
    engine::StaticState::ResetAll();
}

}  // namespace
}  // namespace game::testing
