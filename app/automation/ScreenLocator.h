#pragma once

#include "engine/core/Result.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace app {

// Where a player would touch an object: a widget's centre for UI, otherwise
// the object's origin seen through the main camera. Fails with the reason
// when it is not on screen.
engine::Result<engine::Vector2> LocateOnScreen(engine::SceneObject& object);

}  // namespace app
