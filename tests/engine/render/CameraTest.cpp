/*
 * Checks the camera's conversions between screen and world, which camera counts as the main one,
 * and its pixel size. The projection tests run once per pose: the fixture sets a 1080 by 1920
 * screen, places a camera from the parameter, and the tests compare its answers with the owner's
 * position and axes. Screen points carry pixels in x and y and the depth along the camera's
 * forward axis in z.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/CaseName.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

struct CameraPose {
    Vector3 position;
    Vector3 eulerDegrees;
    float fieldOfView;
};

class CameraProjection : public EngineTestFixture,
                         public ::testing::WithParamInterface<CameraPose> {
protected:
    CameraProjection() {
        Screen::SetSize(1080, 1920);
        SceneObject* object = engine.CreateObject("Camera");
        object->SetPosition(GetParam().position);
        object->SetEulerAngles(GetParam().eulerDegrees);
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = GetParam().fieldOfView;
    }

    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Not owned here: the component belongs to the object created in the engine.
    Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenToWorldAndBackRoundTrips) {
    for (Vector3 screen : {Vector3{0, 0, 20}, Vector3{540, 960, 20}, Vector3{1080, 1920, 50},
                           Vector3{100, 1700, 0.3f}, Vector3{900, 250, 7}}) {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const SceneObject& object = *camera->Owner();
        // Depth is measured along the forward axis, not as distance from the camera, so corner
        // points obey it too. The tolerance is a thousandth of the depth.
        EXPECT_NEAR(Dot(world - object.Position(), object.Forward()), screen.z, 1e-3f * screen.z);
        // Rounding grows with depth, so the tolerance does too: 0.01 up to depth 1, 0.5 at depth
        // 50.
        ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f * std::max(1.0f, screen.z));
    }
}

TEST_P(CameraProjection, ScreenCentreLooksAlongForwardAndCornersMatchTheFieldOfView) {
    const SceneObject& object = *camera->Owner();
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}),
               object.Position() + object.Forward() * 10, 1e-4f);
    // The top edge of the screen lies half the field of view above the forward axis.
    const Vector3 top = camera->ScreenToWorldPoint({540, 0, 10}) - object.Position();
    // The field of view is vertical and split evenly about the axis, so 60 expects 30 degrees
    // here.
    const float degrees = std::acos(Dot(top.Normalized(), object.Forward())) * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, GetParam().fieldOfView / 2, 1e-2f);
    // Up is the camera's own, turned with it, because three of the four poses are pitched.
    EXPECT_GT(Dot(top, object.Rotation() * Vector3::Up()),
              0.0f);  // y down on screen is down in the world
    // A point behind the camera has a negative depth.
    EXPECT_LT(camera->WorldToScreenPoint(object.Position() - object.Forward() * 5).z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CameraProjection,
    ::testing::Values(CameraPose{{0, 0, 0}, {0, 0, 0}, 60}, CameraPose{{2, 9, -12}, {30, 0, 0}, 60},
                      CameraPose{{-4, 3, 40}, {15, 200, 0}, 45},
                      CameraPose{{0, 1, 0}, {-10, 90, 5}, 75}),
    cases::NamedBy([](const CameraPose& c) {
        return "at " + cases::Numbers({c.position.x, c.position.y, c.position.z}) + " turned " +
               cases::Numbers({c.eulerDegrees.x, c.eulerDegrees.y, c.eulerDegrees.z}) + " fov " +
               cases::Numbers({c.fieldOfView});
    }));

class MainCamera : public EngineTestFixture {};

TEST_F(MainCamera, IsTheFirstActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Made first but without the tag, so being the oldest camera is not enough.
    engine.CreateObject("Untagged")->AddComponent<Camera>();
    SceneObject* first = engine.CreateObject("First");
    first->SetTag("MainCamera");
    Camera* firstCamera = first->AddComponent<Camera>();
    SceneObject* second = engine.CreateObject("Second");
    second->SetTag("MainCamera");
    Camera* secondCamera = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), firstCamera);
    // Deactivating the object must pass the role on at once, with no frame run in between.
    first->SetActive(false);
    EXPECT_EQ(Camera::Main(), secondCamera);
}

TEST_F(MainCamera, PixelSizeFollowsTheScreen) {
    Camera* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    Screen::SetSize(720, 1280);
    EXPECT_EQ(camera->PixelWidth(), 720);
    EXPECT_EQ(camera->PixelHeight(), 1280);
    // The screen size is static and outlives this test, so the size the projection tests use is
    // put back.
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace engine::test
