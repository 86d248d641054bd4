#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// The authored fields every collider type has, declared by each type's PD_COMPONENT.
template <class T>
void DeclareColliderFields(FieldDeclarations<T>& fields) {
    fields.Add("center", &Collider::center);
    fields.Add("isTrigger", &Collider::isTrigger);
    fields.Add("collisionMask", &Collider::collisionMask);
}

}  // namespace engine
