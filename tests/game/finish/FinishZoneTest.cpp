/*
 * Drives a finish zone through its trigger and checks how both runners are brought to their slots
 * and the race is decided. A touch by a box of the user's side stops the runners, raises
 * onFinishStart and moves each one to the slot its filledBoxes picks. Once both have arrived the
 * counts are compared: a win raises onFinishEnd, a loss fails the level. The fixture collects the
 * raised pairs in ends, so an empty ends means that no win was announced.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/BoxCollider.h"
#include "game/finish/FinishZone.h"
#include "tests/game/runners/RunnerFixture.h"

namespace game::testing {
namespace {

// The finish zone at z = 10 with five slots at z = 12 ... 16; the level started.
class FinishZoneTest : public RunnerFixture {
public:
    void OnFinishEnd(int first, int second) { ends.push_back({first, second}); }
    std::vector<std::pair<int, int>> ends;

protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        zone = Make("Finish", {0, 0, 10})->AddComponent<FinishZone>();
        zone->player = user;
        zone->secondPlayer = rival;
        for (int i = 0; i < 5; ++i)
            zone->finishZones.push_back(Make("Slot", {0, 0, 12.0f + float(i)}));
        FinishZone::onFinishEnd.Subscribe<&FinishZoneTest::OnFinishEnd>(this);
        Start();
        Frames(1);
    }
    void TearDown() override {
        // The event is static and outlives the fixture, so a subscription left behind would call
        // into a destroyed object in a later test.
        FinishZone::onFinishEnd.Unsubscribe<&FinishZoneTest::OnFinishEnd>(this);
    }

    // A "Player"-tagged toucher, as every runner's box is; with a box of a
    // side when one is given.
    engine::Collider& Toucher(std::optional<PlayerSide> side) {
        engine::SceneObject* object = Make("Toucher");
        object->SetTag("Player");
        if (side) object->AddComponent<Box>()->playerSide = *side;
        return *object->AddComponent<engine::BoxCollider>();
    }
    void EnterFinish() { zone->OnTriggerEnter(Toucher(PlayerSide::Player)); }
    // A runner stops 0.35 short of its slot: slot 3 stands at z = 15, so its target is 14.65.
    float SlotTarget(int slot) { return 12.0f + float(slot) - 0.35f; }

    FinishZone* zone = nullptr;
};

struct OutcomeCase {
    const char* name;
    int user, rival;
    bool won;
    int userSlot, rivalSlot;
};

class FinishOutcome : public FinishZoneTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FinishOutcome, BothRunnersReachTheirSlotsThenTheRaceIsDecided) {
    const OutcomeCase& c = GetParam();
    user->filledBoxes = c.user;
    rival->filledBoxes = c.rival;
    EnterFinish();
    EXPECT_EQ(user->currentSpeed, 0.0f);
    EXPECT_EQ(rival->currentSpeed, 0.0f);
    Engine().Simulate(12.0);

    EXPECT_TRUE(zone->playerFinished && zone->secondPlayerFinished && zone->isFinishEnd);
    // The comparison is exact: a runner must land on its target without overshoot, and its x must
    // stay that of its own road.
    EXPECT_EQ(user->Owner()->Position(), (engine::Vector3{-1, 0, SlotTarget(c.userSlot)}));
    EXPECT_EQ(rival->Owner()->Position(), (engine::Vector3{1, 0, SlotTarget(c.rivalSlot)}));
    if (c.won) {
        // The event carries the raw counts, not the slots: in the last case it reports 9 and 5
        // although both runners stand at slot 4.
        EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{c.user, c.rival}}));
        EXPECT_TRUE(GameManager::IsLevelStarted());  // until a collector is touched
    } else {
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(GameManager::IsLevelFailed());
    }
}

// The count is used as a slot index from 0, so 3 boxes lead to the slot at z = 15. A tie at 4 is a
// win, but 0 against 0 is a loss: a user without boxes does not win by drawing level.
INSTANTIATE_TEST_SUITE_P(Table, FinishOutcome,
                         ::testing::Values(OutcomeCase{"NoneEach", 0, 0, false, 0, 0},
                                           OutcomeCase{"NoneAgainstSome", 0, 3, false, 0, 3},
                                           OutcomeCase{"Ahead", 3, 1, true, 3, 1},
                                           OutcomeCase{"TieIsAWin", 4, 4, true, 4, 4},
                                           OutcomeCase{"Behind", 2, 4, false, 2, 4},
                                           // Counts past the last slot take the last slot.
                                           OutcomeCase{"BeyondTheSlots", 9, 5, true, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishZoneTest, RunnersMoveAtTheZonesSpeedAlongTheirRoadAndTheLaterArrivalDecides) {
    user->Owner()->SetPosition({-1, 0, 14});  // 1.35 past its slot's target: moves back
    rival->Owner()->SetPosition({1, 0, SlotTarget(0)});
    user->filledBoxes = 1;
    EnterFinish();
    Frames(1);
    // One frame at 2 units a second, towards smaller z because the runner is past its target.
    EXPECT_NEAR(user->Owner()->Position().z, 14.0f - 2.0f / 60.0f, 1e-5f);
    EXPECT_TRUE(zone->secondPlayerFinished);  // already on its target
    EXPECT_FALSE(zone->isFinishEnd);
    // The way of 1.35 takes 0.675 seconds at that speed. One frame and 0.6 seconds, about 0.617,
    // are too short; another 0.1 gives about 0.717 and is enough.
    Engine().Simulate(0.6);
    EXPECT_TRUE(ends.empty());
    Engine().Simulate(0.1);
    EXPECT_TRUE(zone->playerFinished);
    EXPECT_EQ(ends.size(), 1u);
}

// The zone spans both roads: the rival's boxes, tagged "Player" like the
// user's, reach it too, and often first.
TEST_F(FinishZoneTest, OnlyABoxOfTheUsersSideStartsTheFinishAndEveryOneRaisesTheStart) {
    int starts = 0;
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&starts};
    FinishZone::onFinishStart.Subscribe<&Counter::On>(&counter);
    // The rival's side, the third side and a toucher with no Box at all: the "Player" tag alone
    // must not start the finish.
    for (std::optional<PlayerSide> side :
         {std::optional(PlayerSide::SecondPlayer), std::optional(PlayerSide::Emeny),
          std::optional<PlayerSide>()})
        zone->OnTriggerEnter(Toucher(side));
    Engine().Simulate(1.0);
    EXPECT_FALSE(zone->isFinished);
    EXPECT_EQ(starts, 0);

    user->filledBoxes = 1;
    EnterFinish();
    Engine().Simulate(8.0);
    // The race is already decided by now. This touch raises the start a second time, but must not
    // raise the end again.
    EnterFinish();
    Engine().Simulate(1.0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends.size(), 1u);
    // The counter lives on this function's stack, so the static event must let go of it before the
    // return.
    FinishZone::onFinishStart.Unsubscribe<&Counter::On>(&counter);
}

TEST_F(FinishZoneTest, AFailureWhileConvergingFreezesTheRunnersAndDecidesNothing) {
    user->filledBoxes = 2;
    EnterFinish();
    Frames(10);
    GameManager::SetLevelState(LevelState::LevelFailed);
    // Read right after the failure, before another frame runs, so even one further step would
    // show.
    const engine::Vector3 stoppedAt = user->Owner()->Position();
    Engine().Simulate(10.0);
    EXPECT_EQ(user->Owner()->Position(), stoppedAt);
    EXPECT_FALSE(zone->isFinishEnd);
    EXPECT_TRUE(ends.empty());
}

TEST_F(FinishZoneTest, AMissingRunnerOrSlotListNeverDecides) {
    // The user still reaches its slot, but the decision needs both arrivals and the second one
    // never comes.
    zone->secondPlayer = nullptr;
    user->filledBoxes = 1;
    EnterFinish();
    Engine().Simulate(10.0);
    EXPECT_TRUE(zone->playerFinished);
    EXPECT_FALSE(zone->isFinishEnd);

    // This zone has both runners but an empty slot list, so there is no target and not even the
    // user counts as arrived.
    FinishZone* bare = Make("Bare")->AddComponent<FinishZone>();
    bare->player = user;
    bare->secondPlayer = rival;
    Frames(1);
    bare->OnTriggerEnter(Toucher(PlayerSide::Player));
    Engine().Simulate(1.0);
    EXPECT_FALSE(bare->playerFinished);
}

}  // namespace
}  // namespace game::testing
