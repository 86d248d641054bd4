#pragma once

#include "engine/core/Object.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/StaticEvent.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AimTarget;

// A stop gate whose tube fills the first unfilled box that passes through it;
// its target turns the tube between two poses.
class StopZone : public engine::Behaviour {
public:
    // (stop delay in seconds, the box that entered the tube).
    static inline engine::StaticEvent<float, engine::SceneObject*> onStopZoneEnter;

    engine::Handle<AimTarget> AimSwitcher;
    // Carries a SimpleTrigger, through which its contacts arrive.
    engine::Handle<engine::SceneObject> tubeObject;
    // Plays while the gate is ready.
    engine::Handle<engine::ParticleSystem> particleSystem;
    // How long the filled box's runner stops.
    float stopDelay = 2.0f;
    float rotationSpeed = 2.0f;
    engine::Vector3 startAngles;
    engine::Vector3 rotationAngles;
    bool isUsed = false;
    engine::Vector3 currentRotationAngles;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void Reset();
    void SwitchCross(bool isSwitched, AimTarget* target);
    void TriggerEnter(engine::Collider& other, engine::SceneObject* source);
};

}  // namespace game
