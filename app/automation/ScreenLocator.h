#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace app {

// Where a player would touch an object: a widget's centre for UI, otherwise
// the object's origin seen through the main camera. False with the reason
// when it is not on screen.
bool LocateOnScreen(engine::SceneObject& object, engine::Vector2& point, std::string& error);

}  // namespace app
