/*
 * Drives two kinds of track wall through their handlers: one slides and turns between a start pose
 * and an end pose when its aim target switches, the other lets its parts loose when it is hit. The
 * tests call the switch, collision and trigger methods directly, so engine frames are needed only
 * for motion, pushes and timers. What the walls report through their static events is gathered in
 * the fixture's `reported` list. Both set-ups assign the fields first and then run one frame, so
 * the walls begin with a finished scene.
 */
#include <gtest/gtest.h>

#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class SwichableWallTest : public TrackFixture {
protected:
    void SetUp() override {
        target = MakeTarget();
        engine::SceneObject* track = Make("Track", {0, 0, 10});
        wall = Make("Wall", {}, track)->AddComponent<SwichableWall>();
        wall->AimSwitcher = target;
        wall->moveSpeed = 2.0f;
        wall->endPosition = {3, 0, 0};
        wall->endAngles = {0, 90, 0};
        Frames(1);
    }
    AimTarget* target = nullptr;
    SwichableWall* wall = nullptr;
};

TEST_F(SwichableWallTest, ItsTargetSendsItToTheEndPoseAndBack) {
    AimTarget* other = MakeTarget("Other");
    Frames(1);
    // The wall compares the sender with its AimSwitcher, so a switch from another target leaves
    // the goal at the start pose.
    wall->SwitchCross(true, other);
    EXPECT_EQ(wall->currentPosition, wall->startPosition);
    wall->SwitchCross(true, target);
    // No frame has run since the switch: the current pose is the goal the wall heads for, not the
    // place it has reached, and it changes at once.
    EXPECT_EQ(wall->currentPosition, wall->endPosition);
    EXPECT_EQ(wall->currentRotationAngles, wall->endAngles);
    wall->SwitchCross(false, target);
    EXPECT_EQ(wall->currentPosition, wall->startPosition);
    EXPECT_EQ(wall->currentRotationAngles, wall->startAngles);
}

TEST_F(SwichableWallTest, EachFrameCoversItsShareOfTheWayAndALongFrameOvershoots) {
    wall->SwitchCross(true, target);
    struct Case {
        float frame;
        float expectedX;  // from 0 toward 3
    };
    // The share is speed times frame time. At speed 2, a frame of 1/30 s covers 1/15 of the 3
    // units, so x is 0.2; a frame of 0.75 s covers 1.5 times the way, so x is 4.5, past the end.
    for (const Case c : {Case{1.0f / 30.0f, 3.0f / 15.0f}, Case{0.75f, 3.0f * 1.5f}}) {
        // Every case starts from zero, since the 0.2 left by the first would change the 4.5
        // expected of the second.
        wall->Owner()->SetLocalPosition(Vector3::Zero());
        Engine().Frame(c.frame);
        EXPECT_NEAR(wall->Owner()->LocalPosition().x, c.expectedX, 1e-4f) << "frame " << c.frame;
    }
    // The turn is clamped: a long frame lands on the pose.
    EXPECT_NEAR(wall->Owner()->LocalEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(SwichableWallTest, ReportsBoxesInEitherPoseAndNothingElse) {
    SwichableWall::onFail.Subscribe<&TrackFixture::RecordObject>(this);
    Box* box = MakeTrackBox(PlayerSide::SecondPlayer);
    // Has a collider but is given no Box, so it stands for the things the wall must not report.
    engine::SceneObject* toy = MakeThrown();
    toy->AddComponent<engine::BoxCollider>();
    Frames(1);
    wall->OnTriggerEnter(ColliderOf(box));
    wall->SwitchCross(true, target);
    wall->OnTriggerEnter(ColliderOf(box));
    wall->OnTriggerEnter(*toy->GetComponent<engine::Collider>());
    // The same box appears twice, once for each pose: the wall does not remember what it has
    // already reported.
    EXPECT_EQ(reported, (std::vector<engine::SceneObject*>{box->Owner(), box->Owner()}));
}

class WallZoneTest : public TrackFixture {
protected:
    void SetUp() override {
        wall = Make("Wall", {0, 0.5f, 10})->AddComponent<WallZone>();
        wall->Owner()->AddComponent<engine::BoxCollider>()->isTrigger = true;
        // The parts lie beside the zone, so they stay in sight once it is gone.
        engine::SceneObject* parts = Make("Parts", {0, 0.5f, 10});
        for (float x : {-0.5f, 0.5f}) {
            auto* body = Make("Part", {x, 0, 0}, parts)->AddComponent<engine::RigidBody>();
            // Kinematic and without gravity is the whole wall's state; the tests tell a break from
            // these flags changing.
            body->isKinematic = true;
            body->useGravity = false;
            body->mass = 2.0f;
            // At 0.4 wide and centred on -0.5 and 0.5, the parts leave a gap of 0.6 and do not
            // push each other, which would upset the velocity checks.
            body->Owner()->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
            // The local `parts` object hides the member of the same name, so `this->` is needed
            // here.
            this->parts.push_back(body);
        }
        wall->destructbleWall = parts;
        WallZone::onWallEnter.Subscribe<&TrackFixture::RecordObject>(this);
        Frames(1);
    }
    // Frames until the next physics step is over.
    void Step() { Engine().Frame(Engine().Time().fixedDeltaTime); }

    WallZone* wall = nullptr;
    std::vector<engine::RigidBody*> parts;
};

TEST_F(WallZoneTest, AThrownObjectBreaksTheWallWithoutAReport) {
    wall->OnCollisionEnter(HitBy(MakeThrown()));
    // The collider goes off within the call itself, while the push shows only after a physics
    // step.
    EXPECT_FALSE(wall->Owner()->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_TRUE(reported.empty());
    Step();
    for (engine::RigidBody* part : parts) {
        EXPECT_FALSE(part->isKinematic);
        // Force times step over mass: 100 * 0.02 / 2 gives a speed of 1.
        EXPECT_NEAR(part->Velocity().z, 100.0f * 0.02f / 2.0f, 1e-3f);
    }
}

TEST_F(WallZoneTest, OtherCollisionsDoNothing) {
    // Only the argument to MakeThrown differs from the test above, and that is enough to leave the
    // wall whole.
    wall->OnCollisionEnter(HitBy(MakeThrown("Player")));
    Step();
    EXPECT_TRUE(wall->Owner()->GetComponent<engine::Collider>()->IsEnabled());
    for (engine::RigidBody* part : parts) EXPECT_TRUE(part->isKinematic);
}

TEST_F(WallZoneTest, ABoxBreaksTheWallAndIsReportedAfterTheBreakHasBegun) {
    Box* box = MakeTrackBox(PlayerSide::Player);
    Frames(1);
    bool brokenWhenReported = false;
    // Looks at the first part at the very moment of the event, as a check after the call could not
    // tell which came first.
    struct Probe {
        std::vector<engine::RigidBody*>* parts;
        bool* broken;
        void Check(engine::SceneObject*) { *broken = !(*parts)[0]->isKinematic; }
    } probe{&parts, &brokenWhenReported};
    WallZone::onWallEnter.Subscribe<&Probe::Check>(&probe);
    wall->OnTriggerEnter(ColliderOf(box));
    EXPECT_TRUE(brokenWhenReported);
    EXPECT_EQ(reported, std::vector<engine::SceneObject*>{box->Owner()});
    // A break through the trigger leaves the collider on, unlike one through a collision.
    EXPECT_TRUE(wall->Owner()->GetComponent<engine::Collider>()->IsEnabled());
}

TEST_F(WallZoneTest, HitTwiceWithinASecondThePartsArePushedTwice) {
    wall->Destroy();
    Step();
    wall->Destroy();
    Step();
    // Each push adds a speed of 1, so a second hit adds to the first instead of being ignored. Two
    // short steps stay well within the second before the wall goes.
    for (engine::RigidBody* part : parts) EXPECT_NEAR(part->Velocity().z, 2.0f * 1.0f, 1e-3f);
}

TEST_F(WallZoneTest, GravityFromAFifthOfASecondAndGoneAfterOneSecondWithThePartsFrozen) {
    const double brokeAt = Now();
    wall->Destroy();
    // A negative time means gravity has not been seen yet, so only the first frame with it is
    // noted.
    double gravityAt = -1.0;
    while (wall->Owner()->ActiveSelf()) {
        Frames(1);
        if (gravityAt < 0 && parts[0]->useGravity) gravityAt = Now() - brokeAt;
    }
    EXPECT_NEAR(gravityAt, 0.2, 1e-6);
    EXPECT_NEAR(Now() - brokeAt, 1.0, 1e-6);
    // Both flags are back as in the whole wall, so the parts stay where they have come to rest or
    // hang.
    for (engine::RigidBody* part : parts) {
        EXPECT_TRUE(part->isKinematic);
        EXPECT_FALSE(part->useGravity);
        EXPECT_TRUE(part->Owner()->ActiveInHierarchy());
    }
}

}  // namespace
}  // namespace game::testing
