#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace game {

// A collector at the finish, switched on by a won race. Its first contact
// while the level is being raced completes it; every box that enters it is handed on to its burst
// effect after a delay set by the box's place among the active boxes.
class ParticleCollider : public engine::Behaviour {
public:
    // The delivered box's object.
    static inline engine::StaticEvent<engine::SceneObject*> CollisionEnter;

    // Authored for the level's look; no rule reads it.
    PlayerSide _playerSide = PlayerSide::Player;
    // Deliveries raised so far.
    int d = 0;

    static constexpr float kDeliveryInterval = 0.5f;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void FinishEnd(int firstScore, int secondScore);

private:
    void SetColliderEnabled(bool enabled);
};

}  // namespace game
