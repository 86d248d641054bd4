#pragma once

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A breakable wall across the road: a thrown object or a box breaks it into
// its parts, and the wall is gone a second later. A box is reported too.
class WallZone : public engine::Behaviour {
public:
    // The box that ran into the wall.
    static inline engine::StaticEvent<engine::SceneObject*> onWallEnter;
    // The wall was struck and its parts pushed away (for the game's feedback); again on every push.
    static inline engine::StaticEvent<WallZone*> onBreak;

    // Each child is one part with a body, kinematic while the wall stands.
    engine::Handle<engine::SceneObject> destructbleWall;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Pushes the parts along the road; every call pushes them again.
    void Destroy();

private:
    void FreezeParts();
};

}  // namespace game
