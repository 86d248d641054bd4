/*
 * Checks which of two components on one camera object controls it around the finish: the follow
 * camera or the view of the slots. SetUp builds runner, camera and slot rows and lets a frame
 * pass; the tests then raise FinishZone::onFinishStart, run simulated time and project the pads'
 * corners to judge the picture. Control shows in whether CameraFollow is enabled and in whether
 * the camera still moves when the runner does.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/FinishSlotsView.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishPlace.h"
#include "game/finish/FinishZone.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// A follow camera on the user's runner and three slot rows across both roads
// at the end of the course, as the levels lay them out.
class FinishSlotsViewTest : public RaceFixture {
protected:
    void SetUp() override {
        // PadsOnScreen compares against the same 540 by 960, so the two places must change
        // together.
        engine::Screen::SetSize(540, 960);
        runner = Make("Runner", {-1, 0, 104});
        camera = Make("Camera", {-1.5f, 3, 100});
        camera->AddComponent<engine::Camera>();
        follow = camera->AddComponent<CameraFollow>();
        follow->_player = runner;
        follow->offsetLeft = {-0.5f, 3, -4};
        follow->leftAngles = {20, 5, 0};
        follow->rotationSpeed = 2;
        view = camera->AddComponent<FinishSlotsView>();
        for (int row = 0; row < 3; ++row) {
            engine::SceneObject* slot = Make("Slot" + std::to_string(row), {0, 0, 106.0f + row});
            slot->AddComponent<FinishPlace>();
            engine::SceneObject* pad = Make("Pad", slot->Position(), slot);
            pad->SetLocalScale({3.6f, 1, 0.9f});
            pad->AddComponent<engine::MeshRenderer>();
            pads.push_back(pad);
        }
        Frames(1);
    }

    // Every corner of every pad is in front of the camera and on the screen.
    bool PadsOnScreen() const {
        for (const engine::SceneObject* pad : pads) {
            // A pad scaled 3.6 by 0.9 has half extents 1.8 and 0.45, so its corners lie 1.8 to
            // either side of its centre and 0.45 before and behind it. Height is left at the
            // centre.
            const Vector3 half = pad->LossyScale() * 0.5f;
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const Vector3 s = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(
                        pad->Position() + Vector3{sx * half.x, 0, sz * half.z});
                    // A point behind the camera can still project to x and y inside the screen, so
                    // the depth has to be tested as well.
                    if (s.z <= 0 || s.x < 0 || s.x > 540 || s.y < 0 || s.y > 960) return false;
                }
        }
        return true;
    }

    engine::SceneObject* runner = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;
    FinishSlotsView* view = nullptr;
    std::vector<engine::SceneObject*> pads;
};

TEST_F(FinishSlotsViewTest, AtTheFinishEverySlotComesIntoViewUntilIdleGivesTheRunnerBack) {
    Engine().Simulate(1.0);
    EXPECT_FALSE(PadsOnScreen());

    FinishZone::onFinishStart.Raise();
    runner->SetPosition({-1, 0, 107});
    Engine().Simulate(3.0);
    EXPECT_FALSE(follow->IsEnabled());
    EXPECT_TRUE(PadsOnScreen());
    const Vector3 framed = camera->Position();
    // The runner goes from z 107 to 108 after this, which would pull a following camera along; the
    // 0.01 tolerance leaves no room for that.
    FinishZone::onFinishStart.Raise();  // the rival reaching the finish changes nothing
    runner->SetPosition({-1, 0, 108});
    Engine().Simulate(1.0);
    EXPECT_TRUE(engine::VectorNear(camera->Position(), framed, 0.01f));

    // No frame runs before the next check, so control must return to the follow camera inside this
    // call.
    GameManager::SetLevelState(LevelState::LevelIdle);
    EXPECT_TRUE(follow->IsEnabled());
}

TEST_F(FinishSlotsViewTest, WithoutSlotsTheFollowCameraKeepsTheFinish) {
    // The pad's parent is the slot carrying the FinishPlace. The list is cleared because it holds
    // raw pointers that must not be used after the destruction.
    for (engine::SceneObject* pad : pads) Engine().Destroy(pad->Parent());
    pads.clear();
    Frames(1);
    FinishZone::onFinishStart.Raise();
    Frames(1);
    EXPECT_TRUE(follow->IsEnabled());
    EXPECT_TRUE(follow->isFinish);
}

}  // namespace
}  // namespace game::testing
