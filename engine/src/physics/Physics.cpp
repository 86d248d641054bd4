/*
 * Passes the static ray cast and gravity calls on to the current engine's PhysicsWorld, so they
 * need a running engine with that system: Current() asserts that it exists.
 */
#include "engine/physics/Physics.h"

#include "physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask,
                                           hitTriggers);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

}  // namespace engine
