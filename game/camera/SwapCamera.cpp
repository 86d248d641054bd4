/*
 * Records the object's pose at the start and lets a swap choose between that pose and an authored
 * one as the target. Start has to run before a swap, since the choice compares against the
 * recorded place.
 */
#include "game/camera/SwapCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace game {

PD_COMPONENT(SwapCamera, "A camera pose that toggles between its start pose and a swapped one.") {
    fields.Add("swapedPosition", &SwapCamera::swapedPosition);
    fields.Add("swapedRotation", &SwapCamera::swapedRotation);
    fields.Add("speed", &SwapCamera::speed);
}

void SwapCamera::Start() {
    cam = Owner()->GetComponent<engine::Camera>();
    defaultPosition = Owner()->LocalPosition();
    defaultRotation = Owner()->EulerAngles();
    currentPosition = defaultPosition;
    currentRotation = defaultRotation;
}

void SwapCamera::SwapRoad(bool) {
    // Position alone decides, within a small tolerance; a different rotation does not count.
    const bool atDefault =
        (Owner()->LocalPosition() - defaultPosition).SqrMagnitude() < engine::kSamePlaceSqrDistance;
    currentPosition = atDefault ? swapedPosition : defaultPosition;
    currentRotation = atDefault ? swapedRotation : defaultRotation;
}

}  // namespace game
