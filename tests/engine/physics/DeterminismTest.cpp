#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

// A pile of boxes and balls dropped onto the ground, some pushed on the way,
// in a fresh engine; returns every body's pose and velocity at the end.
std::vector<float> RunPile() {
    Engine engine{EngineOptions{PD_FIXTURES_DIR "/content", true}};
    engine.Scenes().LoadScene("Empty");
    SceneObject* ground = engine.CreateObject("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        SceneObject* object = engine.CreateObject("Body" + std::to_string(i));
        object->SetActive(false);
        object->SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
        object->SetEulerAngles({10.0f * float(i), 0, 0});
        if (i % 2)
            object->AddComponent<SphereCollider>();
        else
            object->AddComponent<BoxCollider>();
        bodies.push_back(object->AddComponent<RigidBody>());
        object->SetActive(true);
    }
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 20 == 0) bodies[size_t(frame / 20)]->AddImpulse({0.5f, 0, -0.3f});
        engine.Frame(kFrameTime);
    }
    std::vector<float> state;
    for (RigidBody* body : bodies) {
        const Vector3 position = body->Owner()->Position();
        const Quaternion rotation = body->Owner()->Rotation();
        const Vector3 velocity = body->Velocity();
        state.insert(state.end(), {position.x, position.y, position.z, rotation.x, rotation.y,
                                   rotation.z, rotation.w, velocity.x, velocity.y, velocity.z});
    }
    return state;
}

TEST(PhysicsDeterminism, TheSameSceneAndInputsGiveTheSameBodyStates) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    EXPECT_EQ(first, second);
    // The pile did move: the bodies are not where they were put.
    EXPECT_LT(first[1], 1.0f);
}

}  // namespace
}  // namespace engine::test
