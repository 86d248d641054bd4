#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view into the scene from its object's pose, looking along the
// object's forward (+z); the renderer draws through it. Screen points are in
// pixels as the input reports them (origin top-left, y down), with z the
// distance in front of the camera.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first active camera on an object tagged "MainCamera", in the
    // engine's query order; null when there is none.
    static Camera* Main();

    // Every camera draws to the whole screen (engine/platform/Screen).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }
    // The vertical field of view drawn with: `fieldOfView`, widened on screens
    // narrower than the 9:16 portrait the levels are made for, so that a tall
    // phone sees as much across the roads as they do.
    float ViewFieldOfView() const;

    // The world point `screen.z` units in front of the camera under the pixel.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Pixel x, y and the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
};

}  // namespace engine
