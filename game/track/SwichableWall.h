#pragma once

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AimTarget;

// A wall that its target moves in and out of the runners' way; poses are
// local. A box that touches it is reported in either pose.
class SwichableWall : public engine::Behaviour {
public:
    // The box that ran into the wall.
    static inline engine::StaticEvent<engine::SceneObject*> onFail;

    engine::Handle<AimTarget> AimSwitcher;
    float moveSpeed = 2.0f;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 startAngles;
    engine::Vector3 endAngles;
    engine::Vector3 currentPosition;
    engine::Vector3 currentRotationAngles;

    void Start() override;
    void OnDestroy() override;
    // A frame longer than 1 / moveSpeed carries the wall past its pose.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SwitchCross(bool isSwitched, AimTarget* target);
};

}  // namespace game
