#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Puts a UI element of a screen-filling panel where the camera sees a world
// point; false (the element left where it was) when the point is behind the camera.
bool PinToWorld(engine::SceneObject& element, const engine::Camera& camera, engine::Vector3 world);

}  // namespace game
