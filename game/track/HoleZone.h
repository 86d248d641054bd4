#pragma once

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AimTarget;

// A hole whose trap volume its target raises or lowers. Every box that
// touches the trap is reported; the user's box drops in and stays there.
class HoleZone : public engine::Behaviour {
public:
    // The box that fell in.
    static inline engine::StaticEvent<engine::SceneObject*> onFallDown;

    bool isSwitched = false;
    engine::Handle<AimTarget> AimSwitcher;
    // Only the heights (y) of the two poses are used.
    engine::Vector3 offPosition;
    engine::Vector3 onPosition;
    float moveSpeed = 3.0f;
    engine::Vector3 currentPosition;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Switch(bool isSwitched, AimTarget* target);
};

}  // namespace game
