#include "app/automation/ScreenLocator.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

bool LocateOnScreen(engine::SceneObject& object, engine::Vector2& point, std::string& error) {
    const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
    if (const std::optional<engine::Rect> rect = layout.ScreenRectOf(object)) {
        point = (rect->min + rect->max) * 0.5f;
        return true;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        error = "there is no main camera to see it through";
        return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(object.Position());
    if (screen.z <= camera->nearClipPlane) {
        error = "it is behind the main camera";
        return false;
    }
    point = {screen.x, screen.y};
    const engine::Vector2 size = layout.ScreenSize();
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) {
        error = "it is off screen";
        return false;
    }
    return true;
}

}  // namespace app
