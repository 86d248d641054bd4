#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {

// A component of the test content: one plain field and one reference.
class TestCrate : public Behaviour {
public:
    int weight = 1;
    Handle<SceneObject> target;
};

}  // namespace engine::test
