/*
 * Checks a target that flips between two states when a thrown toy hits it, changing its material,
 * using up the toy and raising a static signal with the new state. Most tests hand
 * OnCollisionEnter a collision built by HitBy, which leaves physics out; the last one lets a
 * moving body reach the target's collider instead.
 */
#include <gtest/gtest.h>

#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

class AimTargetTest : public TrackFixture {
protected:
    void SetUp() override {
        target = MakeTarget();
        Frames(1);
    }
    // Gives the material's address, so tests tell the two looks apart by comparing with the
    // fixture's offLook and onLook.
    const engine::Material* Look() const {
        return target->Owner()->GetComponent<engine::MeshRenderer>()->sharedMaterial.Get();
    }
    AimTarget* target = nullptr;
};

TEST_F(AimTargetTest, StartsOffWithTheDefaultLook) {
    EXPECT_FALSE(target->isSwitched);
    EXPECT_EQ(Look(), &offLook);
}

TEST_F(AimTargetTest, EachThrownHitUsesUpTheToyAndSignalsTheNewState) {
    AimTarget::onCollide.Subscribe<&TrackFixture::RecordSignal>(this);
    // The third hit shows that a hit toggles the state: off to on, back to off, and on again.
    const std::vector<bool> expected{true, false, true};
    for (size_t hit = 0; hit < expected.size(); ++hit) {
        engine::SceneObject* toy = MakeThrown();
        target->OnCollisionEnter(HitBy(toy));
        // The raw pointer is read before another frame runs. The physics test below does run
        // frames, so it keeps a handle instead.
        EXPECT_TRUE(toy->IsDestroyed()) << "hit " << hit;
        EXPECT_EQ(target->isSwitched, expected[hit]) << "hit " << hit;
        EXPECT_EQ(Look(), expected[hit] ? &onLook : &offLook) << "hit " << hit;
    }
    EXPECT_EQ(signals, expected);
}

TEST_F(AimTargetTest, OtherTagsAndTriggerPassagesLeaveEverythingAsItWas) {
    AimTarget::onCollide.Subscribe<&TrackFixture::RecordSignal>(this);
    // The lower-case "ball" shows that the tag must match in case as well.
    for (const char* tag : {"Player", "Untagged", "ball"}) {
        engine::SceneObject* other = MakeThrown(tag);
        target->OnCollisionEnter(HitBy(other));
        EXPECT_FALSE(other->IsDestroyed()) << tag;
    }
    engine::SceneObject* toy = MakeThrown();
    auto* volume = toy->AddComponent<engine::BoxCollider>();
    target->OnTriggerEnter(*volume);
    EXPECT_FALSE(toy->IsDestroyed());
    EXPECT_FALSE(target->isSwitched);
    EXPECT_TRUE(signals.empty());
    // The trigger passage leaves one log line, and the three refused collisions before it leave
    // none.
    EXPECT_EQ(context->log.lines, std::vector<std::string>{"Trigger"});
}

TEST_F(AimTargetTest, WithoutListenersAHitStillFlipsTheTarget) {
    engine::SceneObject* toy = MakeThrown();
    target->OnCollisionEnter(HitBy(toy));
    EXPECT_TRUE(toy->IsDestroyed());
    EXPECT_TRUE(target->isSwitched);
    EXPECT_EQ(Look(), &onLook);
}

// The whole path: a thrown body flies into the target's collider.
TEST_F(AimTargetTest, AFlyingToyReachesTheTargetThroughPhysics) {
    // MakeTarget adds no collider, which the direct calls above can do without but a physics
    // contact cannot.
    target->Owner()->AddComponent<engine::BoxCollider>();
    engine::SceneObject* toy = MakeThrown();
    toy->SetPosition({0, 0, -2});
    toy->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* body = toy->AddComponent<engine::RigidBody>();
    body->useGravity = false;
    Frames(1);
    // At 10 units per second the toy covers the 2 units to the target's centre in 0.2 s.
    body->SetVelocity({0, 0, 10});
    const engine::Handle<engine::SceneObject> flying(toy);
    Frames(30);
    EXPECT_TRUE(target->isSwitched);
    EXPECT_FALSE(flying.IsAlive());
}

}  // namespace
}  // namespace game::testing
