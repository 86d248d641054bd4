/*
 * Checks how dynamic and kinematic bodies move when pushed, held, released or left without
 * gravity. Each test makes its objects through the fixture, changes a body between steps, advances
 * the physics with Steps and compares velocity or position with a value worked out by hand. A push
 * or a switch made between steps shows its effect on velocity only after the next step, so the
 * order of change, step and check matters throughout. Expected speeds are written in terms of
 * kStep, the length of one step.
 */
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

struct PushCase {
    const char* name;
    float mass;
    std::function<void(RigidBody&)> push;  // before the first step
    // The same value is expected after both steps, so a force that went on acting would fail: its
    // velocity would double in the second step.
    Vector3 velocity;                      // after one step, and still after a second
    bool spins;
};

std::vector<PushCase> PushCases() {
    return {
        {"ImpulseChangesVelocityByImpulseOverMass",
         2.0f,
         [](RigidBody& body) {
             // An impulse is divided by the mass and not by time: (2,0,4) over a mass of 2 gives
             // (1,0,2).
             body.AddImpulse({2, 0, 4});
         },
         {1, 0, 2},
         false},
        {"ForceAtTheCentreActsForOneStep",
         4.0f,
         [](RigidBody& body) {
             // A force acts for the length of one step, so the gain is 100 * kStep / 4 along z.
             // Applied at the object's position, it has no lever arm and gives no spin.
             body.AddForceAtPosition({0, 0, 100}, body.Owner()->Position());
         },
         {0, 0, 100 * kStep / 4.0f},
         false},
        {"ForceOffTheCentreAlsoSpins",
         4.0f,
         [](RigidBody& body) {
             // Half a unit above the centre, the force gives a torque of 0.5 * 100 = 50 about x.
             // The gain in linear velocity is the same as for the push at the centre.
             body.AddForceAtPosition({0, 0, 100}, body.Owner()->Position() + Vector3{0, 0.5f, 0});
         },
         {0, 0, 100 * kStep / 4.0f},
         true},
        {"TorqueImpulseSpinsWithoutMoving",
         1.0f,
         [](RigidBody& body) {
             body.AddTorqueImpulse({0, 1, 0});
         },
         {0, 0, 0},
         true},
    };
}

class BodyPushTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BodyPushTest, ChangesVelocityAsMomentumSays) {
    const PushCase& push = GetParam();
    // The false after Motion::Dynamic keeps gravity off; otherwise the fall would add to the y
    // velocity that the cases expect to be 0.
    SceneObject* ball =
        Make({"Ball", {0, 3, 0}, {1, 1, 1}, true, false, Motion::Dynamic, false, push.mass});
    RigidBody& body = Body(ball);
    push.push(body);
    Steps(1);
    ExpectNear(body.Velocity(), push.velocity, "after one step");
    Steps(1);
    ExpectNear(body.Velocity(), push.velocity, "after two steps");
    // Compares squares, so a body counts as spinning above 0.001 radians per second.
    EXPECT_EQ(body.AngularVelocity().SqrMagnitude() > 1e-6f, push.spins);
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyPushTest, ::testing::ValuesIn(PushCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using KinematicToggleTest = PhysicsFixture;

TEST_F(KinematicToggleTest, HoldsWhileKinematicFollowsDirectMovesAndFallsAgainFromRest) {
    SceneObject* ball = Make({"Ball", {0, 5, 0}, {1, 1, 1}, true, false, Motion::Dynamic});
    RigidBody& body = Body(ball);
    Steps(10);
    EXPECT_LT(ball->Position().y, 5.0f);

    body.SetKinematic(true);
    // Read after the switch, so that the exact comparison below starts from where the body was
    // stopped.
    const float heldAt = ball->Position().y;
    Steps(10);
    EXPECT_EQ(ball->Position().y, heldAt);
    // A kinematic body takes a position set directly and stays there: ten more steps leave it at
    // exactly y = 10.
    ball->SetPosition({0, 10, 0});
    Steps(10);
    EXPECT_EQ(ball->Position(), (Vector3{0, 10, 0}));

    body.SetKinematic(false);
    Steps(1);
    // One step's worth of gravity and no more: the speed gained in the first ten steps does not
    // come back on release.
    EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, kTolerance);
    EXPECT_LT(ball->Position().y, 10.0f);
}

TEST_F(KinematicToggleTest, ABodyReleasedAndPushedInOneCallMovesByThePush) {
    // A standing wall part is kinematic; breaking it releases and pushes it at once.
    SceneObject* part =
        Make({"Part", {0, 1, 0}, {1, 1, 1}, false, false, Motion::Kinematic, false, 2});
    // Lets the part stand as a kinematic body before it is released.
    Steps(2);
    RigidBody& body = Body(part);
    body.SetKinematic(false);
    // No step runs between the release and this force, so the body has to accept it at once. With
    // a mass of 2 and gravity off, the step gives 100 * kStep / 2 along z and nothing else.
    body.AddForceAtPosition({0, 0, 100}, part->Position());
    Steps(1);
    ExpectNear(body.Velocity(), {0, 0, 100 * kStep / 2}, "released");
}

// A kinematic body that nothing could meet is built the cheap way; a ball that
// can meet it, made later, is still pushed along by it as by a moving body.
TEST_F(KinematicToggleTest, AMoverPushesABallMadeAfterIt) {
    constexpr int kMoverLayer = 1, kBallLayer = 2;
    // The mask names only the ball's layer, and no object is on that layer during the two steps
    // that follow.
    SceneObject* mover = Make({"Mover",
                               {0, 0.5f, 0},
                               {1, 1, 1},
                               false,
                               false,
                               Motion::Kinematic,
                               false,
                               1.0f,
                               kMoverLayer,
                               LayerMask{1u << kBallLayer}});
    Steps(2);
    SceneObject* ball = Make({"Ball",
                              {0, 0.5f, 1.2f},
                              {0.5f, 0.5f, 0.5f},
                              true,
                              false,
                              Motion::Dynamic,
                              false,
                              1.0f,
                              kBallLayer,
                              LayerMask{1u << kMoverLayer}});
    for (int step = 0; step < 10; ++step) {
        mover->SetPosition(mover->Position() + Vector3{0, 0, 0.1f});  // 5 m/s
        Steps(1);
    }
    // The mover is only ever given positions, so the ball's speed has to come from their change
    // per step. Half the mover's 5 m/s is enough to pass.
    EXPECT_GT(Body(ball).Velocity().z, 2.5f);
}

struct GravityOffCase {
    const char* name;
    // Decides the gravity flag handed to Make: an authored case starts with it off, the other
    // falls for three steps first.
    bool authored;  // off from the start, or switched off while falling
};

class GravityOffTest : public PhysicsFixture,
                       public ::testing::WithParamInterface<GravityOffCase> {};

TEST_P(GravityOffTest, SurvivesAChangeOfWorldGravity) {
    SceneObject* floating = Make(
        {"Floating", {0, 5, 0}, {1, 1, 1}, true, false, Motion::Dynamic, !GetParam().authored});
    SceneObject* falling = Make({"Falling", {5, 5, 0}, {1, 1, 1}, true, false, Motion::Dynamic});
    Steps(3);
    if (!GetParam().authored) Body(floating).SetUseGravity(false);
    // Zero in the authored case. In the other it is the speed gained in three steps, which the
    // body has to keep unchanged from here on.
    const Vector3 drift = Body(floating).Velocity();
    const float fallingSpeed = Body(falling).Velocity().y;

    Physics::SetGravity({0, -20, 0});
    EXPECT_EQ(Physics::Gravity(), (Vector3{0, -20, 0}));
    Steps(5);
    ExpectNear(Body(floating).Velocity(), drift, "gravity off");
    // The other ball shows that the new gravity is in force: it gains 20 * kStep downwards in each
    // of the five steps.
    EXPECT_NEAR(Body(falling).Velocity().y, fallingSpeed - 20 * 5 * kStep, kTolerance);

    Body(floating).SetUseGravity(true);
    Steps(1);
    // Switched on again, the body takes the gravity of now, 20, and not the one it was made under.
    EXPECT_NEAR(Body(floating).Velocity().y, drift.y - 20 * kStep, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Physics, GravityOffTest,
                         ::testing::Values(GravityOffCase{"Authored", true},
                                           GravityOffCase{"SwitchedOffWhileFalling", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
