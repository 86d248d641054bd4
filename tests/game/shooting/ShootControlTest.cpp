/*
 * Drives a touch-to-throw component with injected touches and whole frames, in a scene built by
 * hand. A test sets the level state first, because touches throw nothing unless the level is
 * started, then touches, runs a frame and looks at the thrown bodies, the stored force, the
 * displayed mesh or the animator's triggers. Between two throws the finger has to be lifted, since
 * a touch that begins while another finger is down throws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "game/shooting/ShootControl.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Describes a toy that can be thrown. The "Ball" tag is what Thrown() searches for, and gravity
// starts off so that a test can see the throw switch it on.
nlohmann::json ToyRoot(const std::string& mesh, float scale = 1.0f) {
    return {{"name", "Toy"},
            {"tag", "Ball"},
            {"scale", {scale, scale, scale}},
            {"components",
             {{{"type", "MeshFilter"}, {"sharedMesh", mesh}},
              {{"type", "SphereCollider"}, {"radius", 0.1}},
              {{"type", "RigidBody"}, {"mass", 0.5}, {"useGravity", false}}}}};
}

// A camera at height 5 looking down the road, a launch point, the displayed
// toy and a target straight ahead on the "Target" layer.
class ShootControlTest : public RaceFixture {
protected:
    void SetUp() override {
        engine::SceneObject* eye = Make("Camera", {0, 5, -10});
        camera = eye->AddComponent<engine::Camera>();
        engine::SceneObject* figure = Make("Figure");
        animator = figure->AddComponent<engine::Animator>();
        launch = Make("Launch", {0.5f, 1, -8});
        display = Make("Display")->AddComponent<engine::MeshFilter>();
        // Half size stands for the scale of the hand. Displayed toys are expected at this value
        // times their own scale.
        display->Owner()->SetLocalScale({0.5f, 0.5f, 0.5f});
        target = Make("Target", targetPosition);
        target->SetLayer(Engine().GetContent().LayerIndex("Target"));
        auto* volume = target->AddComponent<engine::BoxCollider>();
        volume->size = {4, 4, 1};
        // With this offset the box spans x from -1 to 3 and y from 3 to 7 around a target placed
        // at (0, 5, 20).
        volume->center = {1, 0, 0};  // the origin is not where the ray strikes
        shooter = Make("Shooter")->AddComponent<ShootControl>();
        shooter->cam = camera;
        shooter->ballAnimator = animator;
        shooter->aimTransform = launch;
        shooter->playerToy = display->Owner();
        shooter->toys = {{&ball, ball.name}, {&cube, cube.name}};
        // Runs after the fields are filled, so the shooter starts with its toys and display in
        // place. The display gets no mesh in this method, yet a test reads one from it before the
        // first throw.
        Frames(1);
    }

    // Each touch gets a new finger id, so nextFinger - 1 is the latest one. Tests need that id to
    // move or lift the finger.
    void Touch(Vector2 at) { engine::Input::Current().InjectTouchBegan(nextFinger++, at); }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Finds toys by body and tag. The displayed toy has no RigidBody and is therefore not counted.
    std::vector<engine::SceneObject*> Thrown() const {
        std::vector<engine::SceneObject*> toys;
        for (engine::RigidBody* body : context->Engine().FindObjectsOfType<engine::RigidBody>())
            if (body->Owner()->CompareTag("Ball")) toys.push_back(body->Owner());
        return toys;
    }

    Vector3 targetPosition{0, 5, 20};
    // The two toys differ in mesh and in scale, so a display that kept the previous toy's scale
    // would be noticed.
    engine::Template ball{"Ball", {}, ToyRoot("Sphere", 0.25f)};
    engine::Template cube{"Cube", {}, ToyRoot("Cube")};
    engine::Camera* camera = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* launch = nullptr;
    engine::MeshFilter* display = nullptr;
    engine::SceneObject* target = nullptr;
    ShootControl* shooter = nullptr;
    int nextFinger = 0;
};

TEST_F(ShootControlTest, OnlyAStartedLevelThrowsAndEachNewTouchThrowsOnce) {
    for (LevelState state :
         {LevelState::LevelIdle, LevelState::LevelCompleted, LevelState::LevelFailed}) {
        GameManager::SetLevelState(state);
        Touch({540, 300});
        Frames(3);
        EXPECT_TRUE(Thrown().empty()) << engine::EnumName(state);
        // Lifting the finger keeps it from blocking the next touch, which would otherwise hide a
        // throw made in the wrong state.
        engine::Input::Current().InjectTouchEnded(nextFinger - 1, {540, 300});
        Frames(1);
    }
    GameManager::SetLevelState(LevelState::LevelStarted);
    Touch({540, 300});
    Frames(1);
    EXPECT_EQ(Thrown().size(), 1u);
    // Held, dragged, and a second finger while the first is still down.
    Frames(5);
    engine::Input::Current().InjectTouchMoved(nextFinger - 1, {600, 400});
    Frames(1);
    Touch({100, 100});
    Frames(2);
    EXPECT_EQ(Thrown().size(), 1u);
    // Ids 0 to 2 went to the three idle states, so nextFinger is 5 here: nextFinger - 2 is the
    // dragged finger 3 and nextFinger - 1 is the second finger 4. Both must be up before a new
    // touch can throw.
    engine::Input::Current().InjectTouchEnded(nextFinger - 2, {600, 400});
    engine::Input::Current().InjectTouchEnded(nextFinger - 1, {100, 100});
    Frames(2);
    Touch({540, 300});
    Frames(1);
    EXPECT_EQ(Thrown().size(), 2u);
}

TEST_F(ShootControlTest, WithTrackingOffNothingIsSeen) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    // Disabling the component also turns touch tracking off, so the touch below begins while
    // nobody follows it.
    shooter->SetEnabled(false);
    EXPECT_FALSE(engine::Input::Current().TouchTrackingEnabled());
    Touch({540, 300});
    Frames(1);
    shooter->SetEnabled(true);
    EXPECT_TRUE(engine::Input::Current().TouchTrackingEnabled());
    Frames(1);
    EXPECT_TRUE(Thrown().empty());  // that touch is no longer new
}

TEST_F(ShootControlTest, ATouchedTargetIsAimedAtByItsOwnPosition) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    // The touched point is (2.5, 6.5, 20), inside the collider but well away from the target's
    // origin, so aiming at the hit point would give a different force.
    Touch(ScreenOf(targetPosition + Vector3{2.5f, 1.5f, 0}));  // near a corner of its collider
    Frames(1);
    // With the values from SetUp this is (0, 5, 20) - (0.5, 1, -8) = (-0.5, 4, 28).
    EXPECT_EQ(shooter->force, targetPosition - launch->Position());
    const std::vector<engine::SceneObject*> toys = Thrown();
    ASSERT_EQ(toys.size(), 1u);
    // An impulse of 1.5 times the throw on a body of mass 0.5, with a spin about the vertical axis.
    const Vector3 velocity = toys[0]->GetComponent<engine::RigidBody>()->Velocity();
    // 1.5 / 0.5 = 3, so a force of 28 along z becomes a speed of 84. Height is left out of the
    // comparison because gravity acts on it.
    const Vector3 expected = shooter->force * 3.0f;
    EXPECT_NEAR(velocity.x, expected.x, 1e-2f);
    EXPECT_NEAR(velocity.z, expected.z, 1e-2f);
    EXPECT_GT(toys[0]->GetComponent<engine::RigidBody>()->AngularVelocity().y, 0.0f);
    EXPECT_TRUE(toys[0]->GetComponent<engine::RigidBody>()->useGravity);
}

TEST_F(ShootControlTest, WithoutATargetTheNearPointIsAimedAtAtHeightOneBelowTheGround) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    struct Case {
        const char* what;
        Vector2 pixel;
    };
    // Looking level from height 5: the top of the screen is sky; low on the
    // screen the far point, and lower still the near point, lie below 0.
    for (const Case c : {Case{"sky", {540, 100}}, Case{"far below", {540, 1300}},
                         Case{"both below", {540, 1900}}}) {
        Vector3 nearPoint = camera->ScreenToWorldPoint({c.pixel.x, c.pixel.y, 20});
        const Vector3 farPoint = camera->ScreenToWorldPoint({c.pixel.x, c.pixel.y, 50});
        // One point below 0 is enough to replace the height. A ray falling 1 in 10 from height 5
        // is still at 3 at depth 20 but reaches 0 at depth 50; a little steeper and the near point
        // is aimed at with y = 1 although it lies above the ground itself.
        if (nearPoint.y < 0 || farPoint.y < 0) nearPoint.y = 1;
        Touch(c.pixel);
        Frames(1);
        engine::Input::Current().InjectTouchEnded(nextFinger - 1, c.pixel);
        Frames(1);
        // The force is the aim point minus the launch position, so adding the launch position
        // gives the aim point back.
        const Vector3 aim = shooter->force + launch->Position();
        EXPECT_NEAR(aim.x, nearPoint.x, 1e-3f) << c.what;
        EXPECT_NEAR(aim.y, nearPoint.y, 1e-3f) << c.what;
        EXPECT_NEAR(aim.z, nearPoint.z, 1e-3f) << c.what;
    }
    EXPECT_EQ(Thrown().size(), 3u);
}

TEST_F(ShootControlTest, TheDisplayedToyIsAlwaysTheNextOneThrownAtItsOwnSize) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    std::vector<std::string> thrownMeshes;
    // Sixteen throws give both toys room to turn up, which the two checks after the loop require.
    for (int i = 0; i < 16; ++i) {
        // Read before the touch, because the throw already puts the following toy on display.
        const engine::Mesh* shown = display->sharedMesh.Get();
        ASSERT_NE(shown, nullptr);
        Touch({540, 100});
        Frames(1);
        // Takes the last body found as the newest toy, so it depends on the order in which the
        // search returns bodies.
        engine::SceneObject* toy = Thrown().back();
        EXPECT_EQ(toy->GetComponent<engine::MeshFilter>()->sharedMesh.Get(), shown)
            << "throw " << i;
        EXPECT_EQ(display->sharedMesh.Get(),
                  engine::MeshFilter::SharedMeshOf(*shooter->currentToy).Get());
        // At its own size on the hand's scale: the ball's big mesh shown big was the fault.
        const float toyScale = shooter->currentToy.Get() == &ball ? 0.25f : 1.0f;
        // For the ball this is 0.5 * 0.25 = 0.125 and for the cube 0.5. The scale must be worked
        // out from the hand's original 0.5 each time; multiplying the current scale would shrink
        // the display with each ball.
        EXPECT_EQ(display->Owner()->LocalScale(), engine::Vector3::One() * (0.5f * toyScale))
            << "throw " << i;
        thrownMeshes.push_back(toy->GetComponent<engine::MeshFilter>()->sharedMesh.name);
        engine::Input::Current().InjectTouchEnded(nextFinger - 1, {540, 100});
        Frames(1);
    }
    EXPECT_NE(std::find(thrownMeshes.begin(), thrownMeshes.end(), "Sphere"), thrownMeshes.end());
    EXPECT_NE(std::find(thrownMeshes.begin(), thrownMeshes.end(), "Cube"), thrownMeshes.end());
}

TEST_F(ShootControlTest, EveryThrowPlaysShootAndAHundredthOfASecondLaterPrepare) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    for (int i = 0; i < 2; ++i) {
        Touch({540, 100});
        Frames(1);
        engine::Input::Current().InjectTouchEnded(nextFinger - 1, {540, 100});
        EXPECT_EQ(animator->ReceivedTriggers().back(), "Shoot");
        // 0.009 s is just short of the hundredth of a second, and the next 0.002 s brings the
        // total to 0.011 s, just past it. Ordinary frames would be too coarse to show the
        // boundary.
        Engine().Frame(0.009f);
        EXPECT_EQ(animator->ReceivedTriggers().back(), "Shoot");
        Engine().Frame(0.002f);
        EXPECT_EQ(animator->ReceivedTriggers().back(), "Prepare");
    }
    // Comparing the whole list also rules out a Prepare before the first throw and repeated
    // triggers within a throw.
    EXPECT_EQ(animator->ReceivedTriggers(),
              (std::vector<std::string>{"Shoot", "Prepare", "Shoot", "Prepare"}));
}

}  // namespace
}  // namespace game::testing
