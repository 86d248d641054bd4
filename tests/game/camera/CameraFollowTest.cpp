/*
 * Checks how the follow camera picks its pose from the runner's x and the finish state, glides
 * towards it, and how a second component swaps its place. The fixture gives the left, right and
 * finish poses different numbers, so a wrong choice shows in the values. Cases move the runner or
 * raise an event, step frames, then read the component's fields or the camera itself. The finish
 * view is entered by FinishZone's event and left through GameManager's level state.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraFollow.h"
#include "game/camera/SwapCamera.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class CameraFollowTest : public RaceFixture {
protected:
    void SetUp() override {
        runner = Make("Runner");
        camera = Make("Camera", {0, 5, -5});
        camera->SetEulerAngles({10, 0, 0});
        follow = camera->AddComponent<CameraFollow>();
        follow->_player = runner;
        follow->leftAngles = {20, 10, 0};
        follow->rightAngles = {20, -10, 0};
        follow->offsetLeft = {-1, 3, -4};
        follow->offsetRight = {1, 3, -4};
        follow->finishRotationAngles = {5, 30, 0};
        follow->finishOffset = {2, 1, 6};
        follow->rotationSpeed = 1;
        Frames(1);
    }

    engine::SceneObject* runner = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;
};

struct SideCase {
    const char* name;
    float runnerX;
    bool finish;
    Vector3 offset;
    Vector3 angles;
};

class CameraSide : public CameraFollowTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(CameraSide, TheRunnersSideOfZeroPicksThePose) {
    const SideCase& c = GetParam();
    runner->SetPosition({c.runnerX, 0, 7});
    // Raised before the frame, so that the pose worked out in that frame is already the finish
    // one.
    if (c.finish) FinishZone::onFinishStart.Raise();
    Frames(1);
    EXPECT_EQ(follow->_playerOffset, c.offset);
    EXPECT_EQ(follow->currentRotationAngles, c.angles);
}

// In the finish cases the angles are the side's own minus finishRotationAngles: on the left {20,
// 10, 0} - {5, 30, 0} = {15, -20, 0}. The offset is finishOffset with y and z negated, and x
// negated on the right only.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraSide,
    ::testing::Values(SideCase{"Left", -1, false, {-1, 3, -4}, {20, 10, 0}},
                      SideCase{"ZeroIsLeft", 0, false, {-1, 3, -4}, {20, 10, 0}},
                      SideCase{"Right", 0.01f, false, {1, 3, -4}, {20, -10, 0}},
                      SideCase{"FinishLeft", -1, true, {2, -1, -6}, {15, -20, 0}},
                      SideCase{"FinishZeroIsLeft", 0, true, {2, -1, -6}, {15, -20, 0}},
                      SideCase{"FinishRight", 1, true, {-2, -1, -6}, {15, -40, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, GlidesAndTurnsOverSeveralFramesAndALongFrameLandsOnTheTarget) {
    runner->SetPosition({1, 0, 10});
    Frames(1);
    // The runner is right of zero, so the goal is {1, 0, 10} + {1, 3, -4} = {2, 3, 6}.
    const Vector3 target = Vector3{1, 0, 10} + follow->offsetRight;
    const float before = engine::Distance(camera->Position(), target);
    Frames(1);
    EXPECT_LT(engine::Distance(camera->Position(), target), before);
    EXPECT_GT(engine::Distance(camera->Position(), target), 0.1f);

    // At speed 1 a frame of a whole second must cover all that is left, in place and in turn,
    // without overshooting.
    follow->_followSpeed = 1;
    Engine().Frame(1.0f);
    EXPECT_TRUE(engine::VectorNear(camera->Position(), target));
    EXPECT_TRUE(
        engine::RotationNear(camera->Rotation(), engine::Quaternion::Euler(follow->rightAngles)));
}

TEST_F(CameraFollowTest, WithoutATurnRateTheCameraNeverTurns) {
    follow->rotationSpeed = 0;
    const engine::Quaternion start = camera->Rotation();
    Engine().Simulate(2.0);
    EXPECT_TRUE(engine::RotationNear(camera->Rotation(), start));
}

TEST_F(CameraFollowTest, TheFinishViewLastsUntilIdle) {
    // The angles the camera had in SetUp are kept, because going idle has to bring them back.
    EXPECT_TRUE(engine::VectorNear(follow->originalAngles, {10, 0, 0}));
    FinishZone::onFinishStart.Raise();
    for (LevelState state :
         {LevelState::LevelStarted, LevelState::LevelCompleted, LevelState::LevelFailed}) {
        GameManager::SetLevelState(state);
        EXPECT_TRUE(follow->isFinish);
    }
    GameManager::SetLevelState(LevelState::LevelIdle);
    EXPECT_FALSE(follow->isFinish);
    EXPECT_EQ(follow->currentRotationAngles, follow->originalAngles);
}

TEST_F(CameraFollowTest, CollideObstacleSetsTheShakeLength) {
    follow->CollideObstacle(true);
    EXPECT_EQ(follow->shakeDuration, 0.1f);
    follow->CollideObstacle(false);
    EXPECT_EQ(follow->shakeDuration, 0.2f);
}

TEST_F(CameraFollowTest, SwapCameraTogglesOnlyByWhetherItSitsAtItsDefaultPlace) {
    SwapCamera* swap = camera->AddComponent<SwapCamera>();
    swap->swapedPosition = {3, 3, 3};
    swap->swapedRotation = {0, 45, 0};
    // The follower would move the camera off its default place and so change what SwapRoad
    // decides.
    follow->SetEnabled(false);
    const Vector3 start = camera->LocalPosition();
    Frames(1);
    EXPECT_EQ(swap->defaultPosition, start);
    EXPECT_EQ(swap->currentPosition, start);
    // No frame runs between the two calls, so the camera still sits at its default place and the
    // second call picks the swapped pose again instead of going back.
    for (int i = 0; i < 2; ++i) {
        swap->SwapRoad(true);
        EXPECT_EQ(swap->currentPosition, swap->swapedPosition);
        EXPECT_EQ(swap->currentRotation, swap->swapedRotation);
    }
    // One unit away from the default place is enough for the next call to choose the way back.
    camera->SetLocalPosition(start + Vector3{0, 0, 1});
    swap->SwapRoad(false);
    EXPECT_EQ(swap->currentPosition, start);
    EXPECT_EQ(swap->currentRotation, swap->defaultRotation);
}

}  // namespace
}  // namespace game::testing
