/*
 * Checks how playback spreads through a tree of particle systems and when it ends. The fixture
 * builds three nested effects at rest. The tests then start or stop one of them, let frames pass
 * where time matters, and read the state of the whole tree.
 */
#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// An effect with a child effect and a grandchild, none playing yet.
class ParticleSystemTest : public EngineTestFixture {
protected:
    void SetUp() override {
        root = Effect("Root", nullptr);
        child = Effect("Child", root->Owner());
        grandchild = Effect("Grandchild", child->Owner());
    }
    ParticleSystem* Effect(const std::string& name, SceneObject* parent) {
        SceneObject* object = engine.CreateObject(name, parent);
        // The object is inactive while the component is added, so playOnAwake is already false
        // when activation would start the effect. On an active object it would play at once.
        object->SetActive(false);
        auto* effect = object->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        object->SetActive(true);
        return effect;
    }
    std::vector<bool> Playing() {
        return {root->IsPlaying(), child->IsPlaying(), grandchild->IsPlaying()};
    }

    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* grandchild = nullptr;
};

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenUnlessAskedNotTo) {
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    root->Play();
    EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
    // Stopping the child takes the grandchild with it but never reaches up to the root.
    child->Stop();
    EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false}));
    root->Stop(false);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    child->Play(false);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, false}));
}

TEST_F(ParticleSystemTest, AOneShotEffectEndsAfterItsDurationAndALoopPlaysOn) {
    root->looping = false;
    root->duration = 0.5f;
    root->Play();
    // With steps of 1/60 s, 20 frames make 0.33 s, short of the duration, and the further 15 bring
    // it to 0.58 s, past the end.
    Frames(20);
    EXPECT_TRUE(root->IsPlaying());
    Frames(15);
    EXPECT_FALSE(root->IsPlaying());
    // The child was started by the same Play() but follows its own looping and duration.
    EXPECT_TRUE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionStopsWhileTheEffectKeepsPlaying) {
    root->Play();
    root->SetEmissionEnabled(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(root->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeByDefault) {
    auto* effect = engine.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(effect->IsPlaying());
}

}  // namespace
}  // namespace engine::test
