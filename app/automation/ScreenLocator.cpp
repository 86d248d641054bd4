/*
 * Gives the screen point at which to touch an object: the middle of its UI rectangle if the layout
 * has one for it, otherwise its position projected by the main camera.
 */
#include "app/automation/ScreenLocator.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

engine::Result<engine::Vector2> LocateOnScreen(engine::SceneObject& object) {
    const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
    // A rectangle from (100, 200) to (300, 260) gives (200, 230).
    if (const std::optional<engine::Rect> rect = layout.ScreenRectOf(object))
        return (rect->min + rect->max) * 0.5f;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return engine::Fail("there is no main camera to see it through");
    const engine::Vector3 screen = camera->WorldToScreenPoint(object.Position());
    // Depth is tested before x and y, because a point behind the camera can still project to
    // coordinates inside the screen.
    if (screen.z <= camera->nearClipPlane) return engine::Fail("it is behind the main camera");
    const engine::Vector2 point{screen.x, screen.y};
    const engine::Vector2 size = layout.ScreenSize();
    // Points exactly on the edge count as on screen.
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y)
        return engine::Fail("it is off screen");
    return point;
}

}  // namespace app
