#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
}

namespace game {

// Makes its object follow a leader once picked up: a height slot from its
// place in the pick-up order of its level, a fixed distance along the road from
// the leader, sliding after it across and in height, turned to face it.
class StackItem : public engine::Behaviour {
public:
    bool isFrontStack = false;
    // Empty until pick-up, when the touching object becomes the leader for good.
    engine::Handle<engine::SceneObject> playerNode;
    std::string playerTag = "Player";
    engine::Vector3 stackedScale = engine::Vector3::One();
    engine::Vector3 stackStartPoint;
    // y: height per stack index; z: distance to the leader along the road.
    engine::Vector3 stackDis{0.25f, 0.25f, 0.25f};
    float followSpeed = 5.0f;
    bool isStacked = false;
    // 1-based place in the pick-up order of both runners since the level
    // scene was loaded.
    int stackIndex = 0;
    engine::Vector3 pos;

    // True when the item joined the stack behind the object that touched it.
    bool AddToStack(engine::Collider& other);
    void Reset() { isStacked = false; }

    void Awake() override;
    void Update() override;

private:
    void Follow(engine::SceneObject& leader, float deltaTime);
};

}  // namespace game
