/*
 * Turns the owner's pose and the lens fields into view and projection matrices, and converts
 * points between screen pixels and the world. The projection and both conversions take their angle
 * from ViewFieldOfView, so they agree on where a point lands.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Maths.h"
#include "engine/platform/Screen.h"

namespace engine {

PD_COMPONENT(Camera, "A view into the scene from its object's pose.") {
    fields.Add("fieldOfView", &Camera::fieldOfView);
    fields.Add("nearClipPlane", &Camera::nearClipPlane);
    fields.Add("farClipPlane", &Camera::farClipPlane);
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    Engine::Current().ForEachObjectOfType<Camera>([&main](Camera* camera) {
        // The first tagged camera visited wins; with none tagged the result stays null.
        if (!main && camera->Owner()->CompareTag("MainCamera")) main = camera;
    });
    return main;
}

float Camera::ViewFieldOfView() const {
    constexpr float kMadeForAspect = 9.0f / 16.0f;
    const float aspect = Aspect();
    if (aspect >= kMadeForAspect) return fieldOfView;
    // A view narrower than 9:16 keeps the width it would have at 9:16 and grows taller instead. At
    // 60 degrees and aspect 0.45, 0.577 * 0.5625 / 0.45 gives 0.722, so the angle becomes about
    // 71.6.
    const float halfHeight = engine::Tan(fieldOfView * 0.5f * DegToRad) * kMadeForAspect / aspect;
    return 2.0f * engine::Atan(halfHeight) * RadToDeg;
}

// Camera space: x right, y up, +z forward; at distance d the view spans
// ±d·tan(fov/2) vertically and that times the aspect across.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // screen.z is depth along the camera's forward axis, not straight-line distance; at 0 every
    // pixel gives the camera's position.
    const float halfHeight = engine::Tan(ViewFieldOfView() * 0.5f * DegToRad) * screen.z;
    const float ndcX = 2.0f * screen.x / float(PixelWidth()) - 1.0f;
    const float ndcY = 1.0f - 2.0f * screen.y / float(PixelHeight());
    const Vector3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z};
    return Owner()->Position() + Owner()->Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // A point behind the camera has negative depth and comes back mirrored, so check the returned
    // z before using x and y.
    const Vector3 local = Owner()->Rotation().Inverse() * (world - Owner()->Position());
    const float halfHeight = engine::Tan(ViewFieldOfView() * 0.5f * DegToRad) * local.z;
    if (halfHeight == 0.0f)
        return {0.0f, 0.0f, local.z};  // in the camera's own plane: nowhere on screen
    const float ndcX = local.x / (halfHeight * Aspect());
    const float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * float(PixelWidth()), (1.0f - ndcY) * 0.5f * float(PixelHeight()),
            local.z};
}

Matrix4 Camera::ViewMatrix() const {
    return Matrix4::View(Owner()->Position(), Owner()->Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(ViewFieldOfView(), Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
