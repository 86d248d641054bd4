#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Passes on every trigger contact of its object, whatever touched it.
class SimpleTrigger : public engine::Behaviour {
public:
    // (the collider that entered, the object that carries this trigger).
    static inline engine::StaticEvent<engine::Collider&, engine::SceneObject*> TriggerEnter;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
