#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A camera that toggles its target pose between the pose it started with and
// an authored swapped pose. Nothing moves the camera to the target pose.
class SwapCamera : public engine::Behaviour {
public:
    engine::Handle<engine::Camera> cam;
    engine::Vector3 defaultPosition;
    engine::Vector3 defaultRotation;
    engine::Vector3 swapedPosition;
    engine::Vector3 swapedRotation;
    float speed = 5.0f;
    engine::Vector3 currentPosition;
    engine::Vector3 currentRotation;

    void Start() override;
    // The swapped pose while the camera sits at its default place, else the
    // default pose; nothing in the game calls it.
    void SwapRoad(bool isSwitched);
};

}  // namespace game
