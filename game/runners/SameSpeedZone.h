#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A catch-up zone: a runner that enters it speeds up while it is behind the
// other runner.
class SameSpeedZone : public engine::Behaviour {
public:
    // (the object entering, the zone's own object), on every contact.
    static inline engine::StaticEvent<engine::SceneObject*, engine::SceneObject*> onSlowDown;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
