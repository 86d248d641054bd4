#pragma once

#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/runners/RoadRunner.h"

namespace game {

class SecondPlayer;

// The user's runner: runs forward while the level is started, changes road at
// switched crossings, stops at stop zones, catches up in catch-up zones and
// fails the level when a hole or wall reports its box.
class Player : public RoadRunner {
public:
    // Only its z is read, in the catch-up.
    engine::Handle<SecondPlayer> secondPlayer;
    // Base forward speed, units per second; the rival runs at it too.
    float speed = 1.0f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void LevelStateChanged(LevelState currentState) override;
    void SwapRoad(bool isSwitched, engine::SceneObject* obj) override;
    void StopZoneEnter(float delay, engine::SceneObject* obj) override;
    void onHoleZoneWithObject(engine::SceneObject* obj) override;
    // Fails the level; nothing in the game calls it.
    void onHoleZone();
};

}  // namespace game
