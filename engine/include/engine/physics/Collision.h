#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SceneObject;

// The other side of a contact, as a behaviour sees it in OnCollisionEnter.
// gameObject and tag are those of the object carrying the other side's rigid
// body, or of its collider's object when it has none.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    std::string tag;
    Vector3 point;
    Vector3 normal;  // points from the other side towards the receiver
};

}  // namespace engine
