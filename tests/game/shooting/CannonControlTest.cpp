/*
 * Tests the player's cannon: firing while a press is held, the drawn preview of the arc, turning
 * with the stick, and the balls that follow the arc. Input is injected or set on a virtual
 * gamepad, then whole frames are run. The fixture notes the time at which each new ball is first
 * seen, and the firing tests compare those times. The cannon and its balls share one array of
 * points, so moving the aim also bends the path of a ball already in the air.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Content.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/shooting/Ball.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/JoystickControls.h"
#include "tests/CaseName.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// A cannon at the origin under a level root, aiming up and ahead: with the
// default step and gravity its arc lands about 20 units ahead.
class CannonTest : public ::testing::Test {
protected:
    // The interval is a constructor argument because it has to be set before the cannon wakes.
    explicit CannonTest(float fireInterval = CannonControl::kDefaultFireInterval) {
        engine.Scenes().LoadScene("Empty");
        // Parses the game's own action description, so the tests run on the real action names.
        description = engine::InputActionSetDescription::Parse(
                          nlohmann::json::parse(JoystickControls::Description()))
                          .Value();
        ballTemplate.root = {
            {"name", "Ball"}, {"tag", "Ball"}, {"components", {{{"type", "Ball"}}}}};

        engine::SceneObject* camera = engine.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        root = engine.CreateObject("Level");
        aim = engine.CreateObject("Aim", root);
        aim->SetPosition({0, 10, 10});
        cursor = engine.CreateObject("Cursor", root);
        line = engine.CreateObject("Preview", root)->AddComponent<engine::LineDrawer>();

        engine::SceneObject* object = engine.CreateObject("Cannon", root);
        // Kept inactive while the components are added and filled in, so that they wake with all
        // their fields set.
        object->SetActive(false);
        auto* input = object->AddComponent<engine::PlayerInput>();
        input->actions = {description.get(), "JoystickControls"};
        input->defaultActionMap = "Player";
        cannon = object->AddComponent<CannonControl>();
        cannon->maxX = 30;
        cannon->maxY = 40;
        cannon->aim = engine::Handle<engine::SceneObject>(aim);
        cannon->cursor = engine::Handle<engine::SceneObject>(cursor);
        cannon->_lineRenderer = engine::Handle<engine::LineDrawer>(line);
        cannon->ball = {&ballTemplate, "Ball"};
        cannon->fireInterval = fireInterval;
        cannon->forceMultipliyer =
            50;  // a step of 0.02 s turns (0, 10, 10) into 10 units/s up and ahead
        // From here on the cannon is live, and one frame runs before any test body.
        object->SetActive(true);
        Frames(1);
    }

    // Looks for new balls after every frame, because a ball lives for half a second and a count at
    // the end would miss the early ones.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
            for (Ball* ball : engine.FindObjectsOfType<Ball>())
                if (std::find(seen.begin(), seen.end(), ball->Id()) == seen.end()) {
                    // Remembered by id, since a later ball could be given the address of a
                    // destroyed one.
                    seen.push_back(ball->Id());
                    firedAt.push_back(engine.Time().time);
                }
        }
    }
    // Rounds to the nearest whole frame: 0.3 seconds gives 18. Plain truncation could lose a frame
    // to the float value of kFrame.
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    engine::SceneObject* Obstacle(const char* layer) {
        engine::SceneObject* wall = engine.CreateObject("Wall");
        wall->SetLayer(engine.GetContent().LayerIndex(layer));
        // The wall is 0.2 thick, so its near face is at z = 9.9.
        wall->SetPosition({0, 0, 10});
        wall->AddComponent<engine::BoxCollider>()->size = {10, 40, 0.2f};
        return wall;
    }

    testing::GameTestContext context{PD_FIXTURES_DIR "/content"};
    // Bound to the context, which must therefore be declared first.
    engine::Engine& engine = context.Engine();
    engine::VirtualGamepad pad;
    // The cannon's input holds a raw pointer to this, so the fixture has to own it.
    std::unique_ptr<engine::InputActionSetDescription> description;
    engine::Template ballTemplate{"Ball", {}, {}};
    engine::SceneObject* root = nullptr;
    engine::SceneObject* aim = nullptr;
    engine::SceneObject* cursor = nullptr;
    engine::LineDrawer* line = nullptr;
    CannonControl* cannon = nullptr;
    std::vector<engine::ObjectId> seen;
    std::vector<double> firedAt;
};

TEST_F(CannonTest, AHeldPressFiresAtOnceAndEverySevenTenths) {
    engine::Input::Current().InjectPointerDown({100, 100});
    Frames(1);
    EXPECT_TRUE(cannon->isShooting);
    ASSERT_EQ(firedAt.size(), 1u);
    const double pressed = engine.Time().time;
    // The first ball comes in the frame of the press, without waiting for an interval.
    EXPECT_EQ(firedAt[0], pressed);
    Seconds(2.0);
    // Balls at 0, 0.7 and 1.4 seconds after the press; the fourth would come at 2.1.
    ASSERT_EQ(firedAt.size(), 3u);
    // A ball can leave only on a frame, so a gap may be off by up to one frame.
    for (size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 0.7, kFrame + 1e-6);
    EXPECT_FALSE(cursor->ActiveSelf());
    EXPECT_TRUE(context.log.Contains("("));  // where the press points, at the near plane
}

// `fireInterval` is what the level asks for and `spacing` what the cannon makes of it; they differ
// where the value is refused and the default of 0.7 is used.
struct IntervalCase {
    const char* name;
    float fireInterval;  // as the level sets it
    double spacing;      // between the balls of a held press
    bool reported;
};

class CannonInterval : public CannonTest, public ::testing::WithParamInterface<IntervalCase> {
protected:
    // The parameter can be read this early because the test framework sets it before it builds the
    // fixture.
    CannonInterval() : CannonTest(GetParam().fireInterval) {}
};

TEST_P(CannonInterval, SpacesTheBallsOfAHeldPress) {
    engine::Input::Current().InjectPointerDown({100, 100});
    Seconds(1.5);
    // In 1.5 seconds a spacing of 0.7 gives three balls and 0.45 gives four, so there are at least
    // two gaps to measure.
    ASSERT_GE(firedAt.size(), 3u);
    for (size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_NEAR(firedAt[i] - firedAt[i - 1], GetParam().spacing, kFrame + 1e-6);
    // The log names the field only when its value was refused.
    EXPECT_EQ(context.log.Contains("fireInterval"), GetParam().reported);
}

// NaN needs a case of its own: it compares false with any number, so a check for "zero or less"
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Levels, CannonInterval,
    ::testing::Values(IntervalCase{"Shortened", 0.45f, 0.45, false},
                      // A stream of balls, one a frame, would switch a target on and off at once.
                      IntervalCase{"ZeroFallsBackAndIsReported", 0.0f, 0.7, true},
                      IntervalCase{"NotANumberFallsBackAndIsReported", std::nanf(""), 0.7, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CannonTest, AReleaseStopsFiringAndHidesThePreviewInTheSameFrame) {
    engine::Input::Current().InjectTouchBegan(1, {100, 100});
    Frames(1);
    EXPECT_EQ(line->PositionCount(), CannonControl::trajectorySegments - 1);
    // Shorter than the interval, so the second ball is not due when the finger lifts.
    Seconds(0.3);
    engine::Input::Current().InjectTouchEnded(1, {100, 100});
    Frames(1);
    EXPECT_FALSE(cannon->isShooting);
    EXPECT_EQ(line->PositionCount(), 0);
    // Long enough for two more balls, had the firing gone on.
    Seconds(2.0);
    EXPECT_EQ(firedAt.size(), 1u);
}

// The release wins over a press that arrives in the same frame, so the cannon does not go on
// firing for the new pointer.
TEST_F(CannonTest, APressAndAReleaseInOneFrameLeaveItIdle) {
    engine::Input& input = engine::Input::Current();
    input.InjectTouchBegan(1, {100, 100});
    Frames(1);
    input.InjectPointerDown({100, 100});  // goes down as the finger lifts
    input.InjectTouchEnded(1, {100, 100});
    Frames(1);
    EXPECT_FALSE(cannon->isShooting);
    EXPECT_EQ(line->PositionCount(), 0);
    Seconds(1.0);
    // The one ball is from the first touch.
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(CannonTest, ThePreviewFollowsTheBallisticArc) {
    engine::Input::Current().InjectPointerDown({100, 100});
    Frames(1);
    const float g = engine::Physics::Gravity().y;
    // The time until the arc is back at its starting height, twice the upward speed over gravity.
    // Gravity is negative, hence the minus sign; at -10 it would be 2 seconds, which is 20 units
    // ahead.
    const float flight = -2.0f * 10.0f / g;
    const std::vector<Vector3>& points = *cannon->trajectoryPointsArray;
    ASSERT_EQ(points.size(), size_t(CannonControl::trajectorySegments));
    for (int i = 0; i < CannonControl::trajectorySegments; ++i) {
        // Divided by the number of points and not by one less, so the last point is just short of
        // the landing.
        const float s = flight * float(i) / float(CannonControl::trajectorySegments);
        EXPECT_NEAR(points[size_t(i)].z, 10.0f * s, 1e-3f) << i;
        EXPECT_NEAR(points[size_t(i)].y, 10.0f * s + 0.5f * g * s * s, 1e-3f) << i;
        EXPECT_NEAR(points[size_t(i)].x, 0.0f, 1e-5f);
    }
    // The line shows one point fewer than the array holds: 14 of 15, which makes 13 its last
    // index.
    EXPECT_EQ(line->GetPosition(13), points[13]);
}

// `drawn` is the number of points left on the line; 14 is the full preview.
struct ObstacleCase {
    const char* layer;
    int drawn;
};

class CannonObstacle : public CannonTest, public ::testing::WithParamInterface<ObstacleCase> {};

// The points are about 20 / 15 = 1.33 units apart, so point 7 lies near z = 9.3 and point 8 near
// 10.7, behind the wall's face. Points 0 to 7 make the 8 expected.
TEST_P(CannonObstacle, ShortensThePreviewUnlessOnTheBallLayer) {
    Obstacle(GetParam().layer);
    engine::Input::Current().InjectPointerDown({100, 100});
    Frames(1);
    EXPECT_EQ(line->PositionCount(), GetParam().drawn);
    for (Vector3 point : line->Positions()) {
        // The full arc passes through the wall, so this limit holds for the shortened one only.
        if (GetParam().drawn < 14) {
            EXPECT_LT(point.z, 9.9f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, CannonObstacle,
                         ::testing::Values(ObstacleCase{"Default", 8}, ObstacleCase{"Target", 8},
                                           ObstacleCase{"Ball", 14}),
                         [](const auto& info) { return std::string(info.param.layer); });

// Sideways input turns about y by up to maxX and upward input about x by up to maxY, with the sign
// reversed: (-0.5, -0.5) gives 0.5 x 40 = 20 and -0.5 x 30 = -15.
struct MoveCase {
    engine::Vector2 move;
    Vector3 angles;  // with maxX 30 and maxY 40
};

class CannonTurn : public CannonTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CannonTurn, FollowsTheMoveActionDirectly) {
    pad.SetLeftStick(GetParam().move);
    // A single frame has to reach the full angle; there is no easing.
    Frames(1);
    const engine::Quaternion expected = engine::Quaternion::Euler(GetParam().angles);
    EXPECT_LT(engine::Angle(cannon->Owner()->LocalRotation(), expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Deflections, CannonTurn,
                         ::testing::Values(MoveCase{{0, 0}, {0, 0, 0}},
                                           MoveCase{{1, 0}, {0, 30, 0}},
                                           MoveCase{{0, 1}, {-40, 0, 0}},
                                           MoveCase{{-0.5f, -0.5f}, {20, -15, 0}}),
                         cases::NamedBy([](const MoveCase& c) {
                             return "move " + cases::Numbers({c.move.x, c.move.y});
                         }));

TEST_F(CannonTest, BallsInFlightFollowTheSharedPreview) {
    // Balls fly only in a started level.
    GameManager::SetLevelState(LevelState::LevelStarted);
    engine::Input::Current().InjectPointerDown({100, 100});
    Frames(1);
    std::vector<Ball*> balls = engine.FindObjectsOfType<Ball>();
    ASSERT_EQ(balls.size(), 1u);
    Ball* ball = balls[0];
    // Compares the pointers: the ball has to hold the same array, not a copy of it.
    EXPECT_EQ(ball->positions, cannon->trajectoryPointsArray);
    // The ball hangs under the level root and not under the cannon, whose turning would carry it
    // along.
    EXPECT_EQ(ball->Owner()->Parent(), root);
    Frames(3);
    // Swing the aim to the side: the ball turns towards the rewritten points.
    aim->SetPosition({10, 10, 10});
    // Taken before the next frame rewrites the points, while the ball is still on the straight
    // arc.
    const Vector3 before = ball->Owner()->Position();
    Frames(2);
    EXPECT_GT(ball->Owner()->Position().x, before.x);
    EXPECT_NEAR((*ball->positions)[size_t(ball->current)].x,
                (*cannon->trajectoryPointsArray)[size_t(ball->current)].x, 0.0f);
    Seconds(0.5);
    EXPECT_TRUE(engine.FindObjectsOfType<Ball>().size() <= 1u);  // each ball lives half a second
}

TEST_F(CannonTest, MissingActionsAreReportedAndLeaveTheCannonStill) {
    // This object has no PlayerInput at all. The frame still has to run through, with the missing
    // action left null and the reason in the log.
    engine::SceneObject* object = engine.CreateObject("Bare");
    object->SetActive(false);
    auto* bare = object->AddComponent<CannonControl>();
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(bare->playerMove, nullptr);
    EXPECT_TRUE(context.log.Contains("CannonControl: no PlayerInput"));
}

}  // namespace
}  // namespace game
