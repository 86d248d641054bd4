/*
 * Checks a gate that fills one box and is then used up, and whose tube turns when its aim target
 * signals. MakeGate builds the zone, its tube and the tube's particle effect. A box passes by
 * entering the tube's SimpleTrigger, whose event reaches the gates, and a gate reacts to its own
 * tube alone. The fills raised are collected with their delay, so a test can tell which gate
 * raised one.
 */
#include <gtest/gtest.h>

#include "game/track/StopZone.h"
#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

class StopZoneTest : public TrackFixture {
protected:
    struct Gate {
        StopZone* zone;
        SimpleTrigger* tube;
        engine::ParticleSystem* effect;
    };
    // The tube is a child of the zone and the effect a child of the tube. The trigger sits on the
    // tube and not on the zone, so the zone learns of a box through the event.
    Gate MakeGate(const std::string& name, AimTarget* switcher) {
        StopZone* zone = Make(name)->AddComponent<StopZone>();
        engine::SceneObject* tube = Make(name + "Tube", {}, zone->Owner());
        auto* effect = Make(name + "Effect", {}, tube)->AddComponent<engine::ParticleSystem>();
        effect->Stop();  // the gate starts it
        zone->AimSwitcher = switcher;
        zone->tubeObject = tube;
        zone->particleSystem = effect;
        zone->rotationAngles = {0, 0, 90};
        return {zone, tube->AddComponent<SimpleTrigger>(), effect};
    }

public:
    void RecordFill(float delay, engine::SceneObject* box) { fills.push_back({delay, box}); }

protected:
    void SetUp() override {
        target = MakeTarget();
        gate = MakeGate("Gate", target);
        // Differs from the 2.0 that a gate from MakeGate reports by itself, so the delay in a fill
        // shows which gate it came from.
        gate.zone->stopDelay = 2.5f;
        StopZone::onStopZoneEnter.Subscribe<&StopZoneTest::RecordFill>(this);
    }
    void Pass(Box* box) { gate.tube->OnTriggerEnter(ColliderOf(box)); }

    struct Fill {
        float delay;
        engine::SceneObject* box;
        // Comparing whole lists of fills needs equality on the element; boxes are compared by
        // address.
        bool operator==(const Fill&) const = default;
    };
    std::vector<Fill> fills;
    AimTarget* target = nullptr;
    Gate gate{};
};

TEST_F(StopZoneTest, StartsReadyWithItsEffectPlaying) {
    Frames(1);
    EXPECT_FALSE(gate.zone->isUsed);
    EXPECT_TRUE(gate.effect->IsEmitting());
}

TEST_F(StopZoneTest, FillsOneUnfilledBoxAndThenStopsEmitting) {
    Box* filled = MakeTrackBox(PlayerSide::Player);
    Box* first = MakeTrackBox(PlayerSide::Player);
    Box* second = MakeTrackBox(PlayerSide::SecondPlayer);
    Frames(1);
    // Marked by hand after the first frame, so the box reaches the gate already filled without
    // having used up another gate.
    filled->isFilled = true;

    Pass(filled);
    EXPECT_TRUE(fills.empty());
    EXPECT_FALSE(gate.zone->isUsed);  // an already filled box leaves the gate ready

    Pass(first);
    // The gate was used up by the first box, so this one passes unfilled, although it belongs to
    // the other side.
    Pass(second);
    EXPECT_EQ(fills, (std::vector<Fill>{{2.5f, first->Owner()}}));
    EXPECT_TRUE(first->isFilled);  // the box itself listens too
    EXPECT_FALSE(second->isFilled);
    EXPECT_TRUE(gate.zone->isUsed);
    // The effect plays on, so the particles already out live out their time.
    EXPECT_TRUE(gate.effect->IsPlaying());
    EXPECT_FALSE(gate.effect->IsEmitting());
}

TEST_F(StopZoneTest, IgnoresOtherTubesOtherTagsAndObjectsWithoutABox) {
    Gate other = MakeGate("OtherGate", target);
    Box* rivalTagged = MakeTrackBox(PlayerSide::SecondPlayer, "Rival");
    Box* box = MakeTrackBox(PlayerSide::Player);
    engine::SceneObject* bare = Make("Bare");
    bare->SetTag("Player");
    bare->AddComponent<engine::BoxCollider>();
    Frames(1);
    gate.tube->OnTriggerEnter(ColliderOf(rivalTagged));
    gate.tube->OnTriggerEnter(*bare->GetComponent<engine::Collider>());
    EXPECT_TRUE(fills.empty());

    // Both gates hear the same static event; the two flags below show that just the one owning
    // this tube acts on it.
    other.tube->OnTriggerEnter(ColliderOf(box));
    EXPECT_TRUE(other.zone->isUsed);
    EXPECT_FALSE(gate.zone->isUsed);
    EXPECT_TRUE(gate.effect->IsEmitting());
    EXPECT_EQ(fills, (std::vector<Fill>{{2.0f, box->Owner()}}));
}

TEST_F(StopZoneTest, ItsTargetTurnsTheTubeBetweenTheTwoPoses) {
    AimTarget* other = MakeTarget("Other");
    Frames(1);
    gate.zone->SwitchCross(true, other);
    // The foreign target's signal leaves the goal at the starting pose.
    EXPECT_EQ(gate.zone->currentRotationAngles, gate.zone->startAngles);
    gate.zone->SwitchCross(true, target);
    EXPECT_EQ(gate.zone->currentRotationAngles, gate.zone->rotationAngles);
    Frames(1);
    EXPECT_NEAR(gate.tube->Owner()->EulerAngles().z, 3.0f, 1e-3f);  // a thirtieth of 90 degrees
    Frames(600);
    EXPECT_NEAR(gate.tube->Owner()->EulerAngles().z, 90.0f, 1e-2f);
    gate.zone->SwitchCross(false, target);
    // The signal changes the goal at once; the tube itself would turn back over the frames that
    // follow.
    EXPECT_EQ(gate.zone->currentRotationAngles, gate.zone->startAngles);
}

}  // namespace
}  // namespace game::testing
