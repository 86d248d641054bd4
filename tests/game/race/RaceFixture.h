#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/camera/CameraFollow.h"
#include "game/finish/FinishZone.h"
#include "game/finish/ParticleCollider.h"
#include "game/runners/SameSpeedZone.h"
#include "game/stack/Box.h"
#include "game/stack/StackManager.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "tests/game/GameTestContext.h"

namespace game::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// The race's static state as a fresh process has it.
inline void ResetRaceStatics() {
    StackManager::ResetStatics();
    Box::onBoxCollect.Clear();
    CrossZone::onCrossZone.Clear();
    HoleZone::onFallDown.Clear();
    StopZone::onStopZoneEnter.Clear();
    SwichableWall::onFail.Clear();
    WallZone::onWallEnter.Clear();
    SameSpeedZone::onSlowDown.Clear();
    FinishZone::onFinishStart.Clear();
    FinishZone::onFinishEnd.Clear();
    ParticleCollider::CollisionEnter.Clear();
}

// A fresh game on an empty scene, for behaviours put together in code.
class RaceFixture : public ::testing::Test {
protected:
    RaceFixture() {
        ResetRaceStatics();
        Engine().Scenes().LoadScene("Empty");
    }
    ~RaceFixture() override { ResetRaceStatics(); }

    engine::Engine& Engine() { return context->Engine(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().Frame(kFrame);
    }
    double Now() { return Engine().Time().time; }

    engine::SceneObject* Make(const std::string& name, engine::Vector3 position = {},
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Engine().CreateObject(name, parent);
        object->SetPosition(position);
        return object;
    }
    // A box of a side on its own object; its animator and mesh come along when asked.
    Box* MakeBox(const std::string& name, PlayerSide side, engine::Vector3 position = {}) {
        engine::SceneObject* object = Make(name, position);
        Box* box = object->AddComponent<Box>();
        box->playerSide = side;
        return box;
    }

    std::unique_ptr<GameTestContext> context =
        std::make_unique<GameTestContext>(PD_FIXTURES_DIR "/content");
};

}  // namespace game::testing
