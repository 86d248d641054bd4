#include "app/automation/ScreenLocator.h"

#include "engine/scene/SceneObject.h"

namespace app {

bool LocateOnScreen(engine::SceneObject& object, engine::Vector2& point, std::string& error) {
    (void)object;
    (void)point;
    error = "TODO";
    return false;
}

}  // namespace app
