#include <gtest/gtest.h>

#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using EnginePlacement = EngineTestFixture;

// Both in one move land exactly where the two setters land, under a turned,
// scaled parent as at the root, and the object's children move with it.
TEST_F(EnginePlacement, PositionAndRotationTogetherMatchTheTwoSetters) {
    SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({1, 2, 3});
    parent->SetRotation(Quaternion::Euler(10, 70, -20));
    parent->SetLocalScale({2, 0.5f, 1.5f});
    const Vector3 position{-4, 0.25f, 9};
    const Quaternion rotation = Quaternion::Euler(0, 33, 0);
    // Not quite unit: both ways normalise it the same.
    const Quaternion unnormalised{rotation.x * 1.01f, rotation.y * 1.01f, rotation.z * 1.01f,
                                  rotation.w * 1.01f};
    for (SceneObject* under : {static_cast<SceneObject*>(nullptr), parent}) {
        for (Quaternion turn : {rotation, unnormalised}) {
            SceneObject* apart = engine.CreateObject("Apart", under);
            SceneObject* together = engine.CreateObject("Together", under);
            SceneObject* child = engine.CreateObject("Child", together);
            apart->SetPosition(position);
            apart->SetRotation(turn);
            const uint64_t childVersion = child->TransformVersion();
            together->SetPositionAndRotation(position, turn);

            EXPECT_EQ(together->LocalPosition(), apart->LocalPosition());
            EXPECT_EQ(together->LocalRotation(), apart->LocalRotation());
            EXPECT_GT(child->TransformVersion(), childVersion);
        }
    }
}

// A rotation off unit length by a few float roundings (a slerp's) is kept to the
// bit; one further off is made unit.
TEST_F(EnginePlacement, OnlyARotationOffUnitLengthIsNormalised) {
    const Quaternion rotation = Quaternion::Euler(0, 33, 0);
    const auto scaled = [&](float by) {
        return Quaternion{rotation.x * by, rotation.y * by, rotation.z * by, rotation.w * by};
    };
    SceneObject* object = engine.CreateObject("Turned");
    for (float by : {1.0f, 1.0000001f, 0.9999999f}) {
        object->SetRotation(scaled(by));
        EXPECT_EQ(object->LocalRotation(), scaled(by)) << by;
    }
    for (float by : {1.001f, 0.999f, 3.0f}) {
        object->SetRotation(scaled(by));
        const Quaternion kept = object->LocalRotation();
        EXPECT_NE(kept, scaled(by)) << by;
        EXPECT_NEAR(Dot(kept, kept), 1.0f, 1e-6f) << by;
    }
}

}  // namespace
}  // namespace engine::test
