#pragma once

#include <memory>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/runners/RoadRunner.h"

namespace game {

class Player;

// The computer-driven rival: runs on the other road at the user's base speed,
// stops for half a second where the user would change road or fail, and
// throws a ball at each of its targets, in order, once within range.
class SecondPlayer : public RoadRunner {
public:
    // A template whose root carries a Ball and the tag "Ball".
    engine::AssetRef<engine::Template> ballTemplate;
    // Receives "Shoot" and "Prepare".
    engine::Handle<engine::Animator> ballAnimator;
    // The user's runner: its speed, roads and position are read.
    engine::Handle<Player> player;
    // Thrown at in this order.
    std::vector<engine::Handle<engine::SceneObject>> aimTargets;
    // Entry i is true once target i has been thrown at.
    std::vector<bool> aimTargetUsed;
    // Index in aimTargets of the next target to throw at.
    int shootIndex = 0;

    static constexpr float kThrowRange = 7.0f;
    static constexpr float kStopSeconds = 0.5f;
    static constexpr float kBallLifetime = 1.5f;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    void LevelStateChanged(LevelState currentState) override;
    void SwapRoad(bool isSwitched, engine::SceneObject* obj) override;
    void StopZoneEnter(float delay, engine::SceneObject* obj) override;
    void onHoleZoneWithObject(engine::SceneObject* obj) override;
    // Writes "SecondPlayer Fail"; nothing in the game calls it.
    void onHoleZone();
    // Throws a ball at the current target.
    void FakeShoot();

private:
    // The user's runner's speed, read when asked.
    float BaseSpeed() const;
    // Stops now and runs on after `seconds`.
    void StopFor(float seconds);
    // A waypoint list that no ball in flight holds, for the next throw.
    std::shared_ptr<std::vector<engine::Vector3>> FreeBallPath();

    // The thrown balls' waypoint lists, each taken again once its ball is gone.
    std::vector<std::shared_ptr<std::vector<engine::Vector3>>> ballPaths_;
};

}  // namespace game
