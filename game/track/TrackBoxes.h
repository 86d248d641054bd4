#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/stack/Box.h"

namespace game {

// The box of a runner that touched a track element: the collider's object is
// tagged "Player" and carries a Box itself; null for anything else.
inline Box* TrackBoxOf(const engine::Collider& other) {
    engine::SceneObject* object = other.Owner();
    if (!object || !object->CompareTag("Player")) return nullptr;
    return object->GetComponent<Box>();
}

}  // namespace game
