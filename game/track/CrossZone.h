#pragma once

#include <array>

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AimTarget;

// A crossing between the two roads, switched by its target. It tells each
// side once, on that side's first box, whether the crossing is switched.
class CrossZone : public engine::Behaviour {
public:
    // (switched, the box that entered): the runner of the box's side changes road.
    static inline engine::StaticEvent<bool, engine::SceneObject*> onCrossZone;
    // Declared for the crossing's exit; nothing raises it.
    static inline engine::StaticEvent<bool, engine::SceneObject*> onCrossZoneExit;

    engine::Handle<AimTarget> AimSwitcher;
    // Full size while not switched.
    engine::Handle<engine::SceneObject> road;
    // Full size while switched.
    engine::Handle<engine::SceneObject> cross;
    float rotationSpeed = 2.0f;
    engine::Vector3 startAngles;
    engine::Vector3 rotationAngles;
    bool isSwitched = false;
    engine::Vector3 currentRotationAngles;
    engine::Vector3 currentRoadScale;
    engine::Vector3 currentCrossScale;
    // Indexed by side (Player, SecondPlayer): already reported.
    std::array<bool, 2> isUsedByPlayer{};

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reset();
    // A target that turns on sets the crossing to not switched, and back.
    void SwitchCross(bool isSwitched, AimTarget* target);

private:
    void AimAtState();
};

}  // namespace game
