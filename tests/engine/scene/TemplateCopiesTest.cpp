#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// Destroyed copies of a one-object template are kept and handed out again by
// Instantiate: each must come back exactly as a fresh copy would.
class TemplateCopies : public EngineTestFixture {
protected:
    const Template& Thrown() {
        std::vector<ContentError> errors;
        const Template* found = engine.GetContent().FindTemplate("TestThrown", errors);
        EXPECT_TRUE(found);
        return *found;
    }
    SceneObject* Throw(Vector3 from) {
        SceneObject* copy = engine.Instantiate(Thrown(), from, Quaternion::Identity());
        auto* body = copy->GetComponent<RigidBody>();
        body->SetUseGravity(true);
        body->AddImpulse({0.0f, 2.0f, 1.0f});
        body->AddTorqueImpulse(Vector3::Up());
        return copy;
    }
    static long Hooks(const std::string& hook) {
        const auto hooks = TestRecorder::HooksOf("thrown");
        return std::count(hooks.begin(), hooks.end(), hook);
    }
};

TEST_F(TemplateCopies, AKeptCopyComesBackInANewSceneAsAFreshOneWouldBe) {
    SceneObject* first = Throw({0, 5, 0});
    Frames(20);
    // Play changes it the way game code may.
    first->SetName("Renamed");
    first->SetTag("Untagged");
    first->SetLocalScale({2, 2, 2});
    first->GetComponent<TestRecorder>()->label = "changed";
    const Handle<SceneObject> oldObject(first);
    const Handle<RigidBody> oldBody(first->GetComponent<RigidBody>());
    engine.Destroy(first);
    Frames(1);
    // The level is played again: a new scene.
    ASSERT_TRUE(engine.Scenes().LoadScene("Empty"));
    TestRecorder::Journal().clear();

    SceneObject* again = Throw({0, 5, 0});
    EXPECT_EQ(again, first) << "the kept copy is handed out again";
    SceneObject* fresh = Throw({0, 5, 0});  // none kept any more: built
    EXPECT_NE(fresh, again);
    EXPECT_FALSE(oldObject.IsAlive());
    EXPECT_FALSE(oldBody.IsAlive());
    for (SceneObject* copy : {again, fresh}) {
        EXPECT_EQ(copy->GetScene(), engine.Scenes().ActiveScene());
        EXPECT_EQ(copy->Name(), "TestThrown");
        EXPECT_EQ(copy->Tag(), "Ball");
        EXPECT_EQ(copy->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(copy->GetComponent<TestRecorder>()->label, "thrown");
        EXPECT_FLOAT_EQ(copy->GetComponent<RigidBody>()->mass, 0.3f);
    }
    Frames(100);
    EXPECT_EQ(Hooks("Awake"), 2);
    EXPECT_EQ(Hooks("Start"), 2);
    // Thrown alike from one place (balls do not meet each other), they fly alike, to the bit.
    EXPECT_EQ(again->Position(), fresh->Position());
    EXPECT_EQ(again->Rotation(), fresh->Rotation());
    EXPECT_EQ(again->GetComponent<RigidBody>()->Velocity(),
              fresh->GetComponent<RigidBody>()->Velocity());
    EXPECT_LT(again->Position().y, 5.0f) << "the kept copy falls under gravity again";
}

TEST_F(TemplateCopies, ACopyComesBackWholeAfterLosingAComponentAndNotAfterGainingOne) {
    SceneObject* lost = Throw({0, 5, 0});
    engine.Destroy(lost->GetComponent<TestRecorder>());  // destroyed on its own first
    Frames(2);
    EXPECT_EQ(lost->GetComponent<TestRecorder>(), nullptr);
    engine.Destroy(lost);
    Frames(1);
    TestRecorder::Journal().clear();
    SceneObject* whole = Throw({0, 5, 0});
    EXPECT_EQ(whole, lost);
    ASSERT_NE(whole->GetComponent<TestRecorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(Hooks("Start"), 1);

    whole->AddComponent<TestRecorder>()->label = "extra";
    engine.Destroy(whole);
    Frames(1);
    EXPECT_EQ(Throw({0, 5, 0})->Components().size(), 3u) << "a copy changed in shape is not kept";
}

}  // namespace
}  // namespace engine::test
