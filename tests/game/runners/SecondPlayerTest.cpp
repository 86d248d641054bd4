/*
 * Tests the rival: the events that stop it, the boxes it fills and the balls it throws at targets.
 * Unlike the user it never fails the level; a hole, wall or crossing just costs it half a second.
 * Throws go through the target list in order, with shootIndex naming the next target and a flag
 * marking each one used. Most tests place the rival or its targets at exact distances and then run
 * single frames, and the flight test follows one ball through the physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "game/finish/FinishZone.h"
#include "game/shooting/Ball.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "tests/CaseName.h"
#include "tests/game/runners/RunnerFixture.h"

namespace game::testing {
namespace {

class SecondPlayerTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // The user is held so that only the rival moves. Start() gives the speed back, so tests
        // that start the level set it to 0 again.
        user->currentSpeed = 0;
    }
    // Targets along the rival's road and a rival that can throw at them.
    void ArmRival(std::initializer_list<engine::Vector3> targets) {
        // The rival refers to the fixture's own template by pointer, so a test that wants another
        // ball replaces the template's content in place.
        rival->ballTemplate = engine::AssetRef<engine::Template>{&ballTemplate, "TestBall"};
        rival->ballAnimator = rival->Owner()->AddComponent<engine::Animator>();
        // The order given here is the order of the throws.
        for (engine::Vector3 position : targets)
            rival->aimTargets.push_back(Make("Target", position));
    }
    std::vector<Ball*> Balls() { return Engine().FindObjectsOfType<Ball>(); }

    // The plainest ball: no collider and no body, so physics has no part in it.
    engine::Template ballTemplate{
        "TestBall",
        {},
        nlohmann::json::parse(
            R"({"name": "Ball", "tag": "Ball", "components": [{"type": "Ball"}]})")};
};

TEST_F(SecondPlayerTest, StartsTowardsRoadOneAtTheUsersSpeed) {
    EXPECT_EQ(rival->roadX, 1.0f);
    EXPECT_EQ(rival->_roadX0, -1.0f);
    EXPECT_EQ(rival->currentSpeed, user->speed);
    // Ten flags exist from the start, before any target is set.
    EXPECT_EQ(rival->aimTargetUsed, std::vector<bool>(10, false));
    // The rival copies this field, not currentSpeed, which SetUp left at 0.
    user->speed = 3;
    Start();
    EXPECT_EQ(rival->currentSpeed, 3.0f);  // read when the level starts
}

// A plain function pointer stands for the event, so one test body covers all four. A negative
// expected road also marks the crossing case.
struct StopCase {
    const char* name;
    void (*report)(engine::SceneObject* box);
    float expectedRoadX;  // after the report
};

class SecondPlayerStops : public SecondPlayerTest,
                          public ::testing::WithParamInterface<StopCase> {};

TEST_P(SecondPlayerStops, StopsForHalfASecondForItsOwnBoxAndNeverFails) {
    const StopCase& c = GetParam();
    Start();
    user->currentSpeed = 0;
    c.report(MakeBox("Neutral", PlayerSide::Emeny)->Owner());
    // Skipped for holes and walls, because there the user's box would fail the level and spoil the
    // check below.
    if (c.expectedRoadX < 0)
        c.report(userBox->Owner());  // a crossing moves the user's runner instead
    EXPECT_EQ(rival->currentSpeed, 1.0f);
    EXPECT_EQ(rival->roadX, 1.0f);

    c.report(rivalBox->Owner());
    EXPECT_EQ(rival->currentSpeed, 0.0f);
    EXPECT_EQ(rival->roadX, c.expectedRoadX);
    EXPECT_TRUE(GameManager::IsLevelStarted());
    // The half second ends between the two steps: 0.45 is short of it, 0.45 + 0.1 = 0.55 is past
    // it.
    Engine().Simulate(0.45);
    EXPECT_EQ(rival->currentSpeed, 0.0f);
    Engine().Simulate(0.1);
    EXPECT_EQ(rival->currentSpeed, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SecondPlayerStops,
    ::testing::Values(
        StopCase{"Crossing", [](engine::SceneObject* o) { CrossZone::onCrossZone.Raise(true, o); },
                 -1},
        StopCase{"Hole", [](engine::SceneObject* o) { HoleZone::onFallDown.Raise(o); }, 1},
        StopCase{"Wall", [](engine::SceneObject* o) { WallZone::onWallEnter.Raise(o); }, 1},
        StopCase{"MovableWall", [](engine::SceneObject* o) { SwichableWall::onFail.Raise(o); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondPlayerTest, UnswitchedCrossingDoesNothingAndTwoSwitchesReturn) {
    CrossZone::onCrossZone.Raise(false, rivalBox->Owner());
    EXPECT_EQ(rival->roadX, 1.0f);
    // Without the switch the crossing does not stop the rival either.
    EXPECT_EQ(rival->currentSpeed, 1.0f);
    CrossZone::onCrossZone.Raise(true, rivalBox->Owner());
    CrossZone::onCrossZone.Raise(true, rivalBox->Owner());
    EXPECT_EQ(rival->roadX, 1.0f);
}

TEST_F(SecondPlayerTest, StopZoneFillsAndHoldsForTheZonesDelay) {
    StopZone::onStopZoneEnter.Raise(1.5f, userBox->Owner());
    EXPECT_EQ(rival->filledBoxes, 0);
    EXPECT_EQ(rival->currentSpeed, 1.0f);
    StopZone::onStopZoneEnter.Raise(1.5f, rivalBox->Owner());
    EXPECT_EQ(rival->filledBoxes, 1);
    // This 1 comes from the first report; the rival's box added nothing to the user.
    EXPECT_EQ(user->filledBoxes, 1);
    // 1.4 seconds is inside the delay of 1.5, and 1.4 + 0.2 = 1.6 is beyond it.
    Engine().Simulate(1.4);
    EXPECT_EQ(rival->currentSpeed, 0.0f);
    Engine().Simulate(0.2);
    EXPECT_EQ(rival->currentSpeed, 1.0f);
}

// The method of the same name on the user's runner fails the level; here the level has to stay
// started.
TEST_F(SecondPlayerTest, OnHoleZoneOnlyWritesItsLine) {
    Start();
    rival->onHoleZone();
    EXPECT_EQ(std::count(context->log.lines.begin(), context->log.lines.end(), "SecondPlayer Fail"),
              1);
    EXPECT_TRUE(GameManager::IsLevelStarted());
}

struct RangeCase {
    float distance;
    bool thrown;
};

class SecondPlayerRange : public SecondPlayerTest,
                          public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SecondPlayerRange, ThrowsFromSevenUnitsOn) {
    // The level is idle, so the rival stays at its start and the distance is exact when the frame
    // checks it. A target at 7 is still hit, one at 7.001 is not.
    ArmRival({rivalStart + engine::Vector3{0, 0, GetParam().distance}});
    Frames(1);
    EXPECT_EQ(rival->shootIndex, GetParam().thrown ? 1 : 0);
    EXPECT_EQ(rival->aimTargetUsed[0], GetParam().thrown);
}

INSTANTIATE_TEST_SUITE_P(Distances, SecondPlayerRange,
                         ::testing::Values(RangeCase{6.0f, true}, RangeCase{7.0f, true},
                                           RangeCase{7.001f, false}, RangeCase{20.0f, false}),
                         cases::NamedBy([](const RangeCase& c) {
                             return "at " + cases::Numbers({c.distance});
                         }));

TEST_F(SecondPlayerTest, TargetsAreVisitedInListOrderOnly) {
    ArmRival({{1, 0, 20}, {1, 0, 3}});  // the second is in range, the first is not
    Frames(5);
    // A target out of range blocks the ones behind it: the second is 3 away and still gets no
    // ball.
    EXPECT_EQ(rival->shootIndex, 0);
    EXPECT_TRUE(Balls().empty());

    // Now the first target is 20 - 14 = 6 away and can be thrown at.
    rival->Owner()->SetPosition({1, 0, 14});
    Frames(1);
    EXPECT_EQ(rival->shootIndex, 1);
    Frames(1);
    EXPECT_EQ(rival->shootIndex, 1);  // the second is now 11 away
}

TEST_F(SecondPlayerTest, AThrowWhileIdleIsUsedUpAndItsBallStaysWhereItWasMade) {
    ArmRival({{1, 0, 5}});
    Frames(1);
    ASSERT_EQ(Balls().size(), 1u);
    Ball* ball = Balls().front();
    // The ball takes no start from an idle level, and the later start of the level does not launch
    // it.
    EXPECT_FALSE(ball->start);

    Start();
    user->currentSpeed = 0;
    // Half a second, well inside the ball's life of a second and a half, so the pointer stays
    // good.
    Frames(30);
    EXPECT_EQ(rival->shootIndex, 1);
    EXPECT_EQ(Balls().size(), 1u);  // no second throw at target 0
    EXPECT_EQ(ball->Owner()->Position(), rivalStart);
}

TEST_F(SecondPlayerTest, EachThrowSignalsTheAnimatorAndTheBallIsGoneAfterOneAndAHalfSeconds) {
    // The group is off the origin, so a mix-up of local and world positions would show in the
    // ball's place.
    engine::SceneObject* group = Make("Group", {0, 0, 1});
    rival->Owner()->SetParent(group);
    Start();
    user->currentSpeed = 0;
    rival->currentSpeed = 0;
    ArmRival({{1, 0, 10}, {1, 0, 20}, {1, 0, 30}, {1, 0, 40}});
    // From z = 6 the first target is 4 away and the second 14, so exactly one ball is thrown.
    rival->Owner()->SetPosition({1, 0, 6});
    Frames(1);
    ASSERT_EQ(Balls().size(), 1u);
    engine::SceneObject* ball = Balls().front()->Owner();
    EXPECT_EQ(ball->Parent(), group);
    EXPECT_EQ(ball->Position(), (engine::Vector3{1, 0, 6}));
    EXPECT_EQ(rival->ballAnimator->ReceivedTriggers(), std::vector<std::string>{"Shoot"});
    // "Shoot" comes in the frame of the throw and "Prepare" not before the next one.
    Frames(1);
    EXPECT_EQ(rival->ballAnimator->ReceivedTriggers(),
              (std::vector<std::string>{"Shoot", "Prepare"}));
    EXPECT_GT(ball->Position().z, 6.0f);  // a started level lets it fly

    // The handle turns false when the object is destroyed, which the raw pointer could not tell.
    const engine::Handle<engine::SceneObject> thrown(ball);
    // With the frame already run, this makes about 1.47 seconds; the next 0.1 goes past 1.5.
    Engine().Simulate(1.45);
    EXPECT_TRUE(thrown);
    Engine().Simulate(0.1);
    EXPECT_FALSE(thrown);

    // Four targets, four throws at most, however long the rival stands in range.
    for (float z : {20.0f, 30.0f, 40.0f}) {
        // Each stop puts the rival on its next target, with the one after it 10 away and out of
        // range.
        rival->Owner()->SetPosition({1, 0, z});
        Frames(2);
    }
    Engine().Simulate(1.0);
    EXPECT_EQ(rival->shootIndex, 4);
    EXPECT_EQ(std::count(rival->ballAnimator->ReceivedTriggers().begin(),
                         rival->ballAnimator->ReceivedTriggers().end(), "Shoot"),
              4);
}

// The rival's ball as the levels make it: at the rival's feet, inside the road's collider (whose
// mask holds every layer), on the ball layer and meeting only targets. Whatever the phase of the
// physics step at the throw, nothing pushes it: it flies straight at the target at its speed from
// its first frame, 0.5 units a frame, and lands there in 13 frames.
class RivalBallFlight : public SecondPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RivalBallFlight, HeadsForTheTargetFromItsFirstFrame) {
    // Replaced before ArmRival, so the ball that is thrown has the collider and the body.
    ballTemplate = engine::Template{"TestBall", {}, nlohmann::json::parse(R"({
        "name": "Ball", "tag": "Ball", "layer": "Ball", "components": [
            {"type": "Ball", "speed": 30},
            {"type": "SphereCollider", "collisionMask": ["Target"]},
            {"type": "RigidBody", "useGravity": false}]})")};
    // The box is 1 high around y = -0.25, so its top is at 0.25 and the ball at y = 0 starts
    // inside it.
    Make("Road", {1, -0.25f, 10})->AddComponent<engine::BoxCollider>()->size = {2, 1, 40};
    Start();
    user->currentSpeed = 0;
    rival->currentSpeed = 0;
    // These frames only shift the physics step against the frame; with a speed of 0 the rival
    // stays put.
    Frames(GetParam());
    // Armed after the wait, so the throw falls in the very next frame. At 6.5 the target is within
    // the range of 7.
    ArmRival({{1, 0, 6.5f}});
    Frames(1);
    ASSERT_EQ(Balls().size(), 1u);
    const engine::SceneObject* ball = Balls().front()->Owner();
    for (int frame = 1; frame <= 13; ++frame) {
        Frames(1);
        // Frame 1 ends at 0.5 and frame 13 at 13 x 0.5 = 6.5, the target itself; the minimum keeps
        // the expected value from going past it.
        EXPECT_NEAR(ball->Position().z, std::min(0.5f * float(frame), 6.5f), 1e-4f)
            << "frame " << frame << " of the flight";
        EXPECT_NEAR(ball->Position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(ball->Position().y, 0.0f, 1e-4f);
    }
}

// Frames before the throw: a 60 Hz frame and the 50 Hz physics step meet again every 6 frames.
INSTANTIATE_TEST_SUITE_P(PhysicsPhases, RivalBallFlight, ::testing::Range(0, 6),
                         [](const auto& info) { return "after_" + std::to_string(info.param); });

TEST_F(SecondPlayerTest, MoreThanTenTargetsAreAllThrownAtWithoutReadingPastTheFlags) {
    SecondPlayer* crowded = Make("Crowded", rivalStart)->AddComponent<SecondPlayer>();
    // All targets are at distance 0, so range never delays a throw. Twelve need more than the ten
    // flags made at the start, and the list has to grow with them.
    for (int i = 0; i < 12; ++i) crowded->aimTargets.push_back(Make("Target", rivalStart));
    // Two frames more than there are targets, to show that the index stops at 12.
    Frames(14);  // one throw per frame
    EXPECT_EQ(crowded->shootIndex, 12);
    EXPECT_EQ(crowded->aimTargetUsed, std::vector<bool>(12, true));
}

TEST_F(SecondPlayerTest, DisablingLeavesEveryEvent) {
    const size_t before = FinishZone::onFinishStart.SubscriberCount();
    rival->SetEnabled(false);
    // Disabling takes effect at once: no frame runs in between.
    EXPECT_EQ(FinishZone::onFinishStart.SubscriberCount(), before - 1);
    EXPECT_EQ(HoleZone::onFallDown.SubscriberCount(), 1u);  // the user's runner's
}

}  // namespace
}  // namespace game::testing
