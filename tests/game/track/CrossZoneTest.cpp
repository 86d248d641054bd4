/*
 * Checks a crossing that swaps a road piece for a cross piece when its aim target signals, and
 * that reports the first box of each side to enter it. SetUp builds the zone with both pieces as
 * children and subscribes RecordCross to the static event. Tests then call SwitchCross and
 * OnTriggerEnter directly: SwitchCross sets the goals for scale and rotation, and later frames
 * move the objects toward them.
 */
#include <gtest/gtest.h>

#include "game/track/CrossZone.h"
#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class CrossZoneTest : public TrackFixture {
protected:
    void SetUp() override {
        target = MakeTarget();
        engine::SceneObject* object = Make("Crossing");
        road = Make("Road", {}, object);
        cross = Make("Cross", {}, object);
        zone = object->AddComponent<CrossZone>();
        zone->AimSwitcher = target;
        zone->road = road;
        zone->cross = cross;
        zone->rotationAngles = {0, 30, 0};
        CrossZone::onCrossZone.Subscribe<&TrackFixture::RecordCross>(this);
    }
    AimTarget* target = nullptr;
    CrossZone* zone = nullptr;
    engine::SceneObject* road = nullptr;
    engine::SceneObject* cross = nullptr;
};

TEST_F(CrossZoneTest, FollowsTheInverseOfItsTargetsSignal) {
    Frames(1);
    struct Step {
        bool signal;
        bool switched;
    };
    // The zone starts unswitched, so the first signal, true, keeps it there; false switches it and
    // true switches it back.
    for (const Step step : {Step{true, false}, Step{false, true}, Step{true, false}}) {
        zone->SwitchCross(step.signal, target);
        EXPECT_EQ(zone->isSwitched, step.switched) << "signal " << step.signal;
        EXPECT_EQ(zone->currentRotationAngles,
                  step.switched ? zone->rotationAngles : zone->startAngles);
        // The two pieces have opposite goals: one grows to full size while the other shrinks to
        // nothing.
        EXPECT_EQ(zone->currentRoadScale, step.switched ? Vector3::Zero() : Vector3::One());
        EXPECT_EQ(zone->currentCrossScale, step.switched ? Vector3::One() : Vector3::Zero());
    }
}

TEST_F(CrossZoneTest, AnotherTargetsSignalChangesNothing) {
    AimTarget* other = MakeTarget("Other");
    Frames(1);
    // With its own target as sender this false signal would switch the zone, so the sender is what
    // makes the difference here.
    zone->SwitchCross(false, other);
    other->swithTarget();
    other->swithTarget();
    EXPECT_FALSE(zone->isSwitched);
    EXPECT_EQ(zone->currentCrossScale, Vector3::Zero());
}

TEST_F(CrossZoneTest, AnAuthoredSwitchedZoneStartsTowardTheCross) {
    // Set before the first frame, so the zone picks its starting goals from it without a signal.
    zone->isSwitched = true;
    Frames(1);
    EXPECT_EQ(zone->currentRoadScale, Vector3::Zero());
    EXPECT_EQ(zone->currentCrossScale, Vector3::One());
    EXPECT_EQ(zone->currentRotationAngles, zone->rotationAngles);
}

TEST_F(CrossZoneTest, ReportsTheFirstBoxOfEachSideOnceWhateverTheStateIsLater) {
    Box* user = MakeTrackBox(PlayerSide::Player);
    Box* userAgain = MakeTrackBox(PlayerSide::Player);
    Box* rival = MakeTrackBox(PlayerSide::SecondPlayer);
    Box* neither = MakeTrackBox(PlayerSide::Emeny);
    // Has a valid side but the wrong tag. It enters first, so if it counted it would take the
    // rival's one report.
    Box* untaggedUser = MakeTrackBox(PlayerSide::SecondPlayer, "Rival");
    engine::SceneObject* noBox = Make("Tagged");
    noBox->SetTag("Player");
    auto* bare = noBox->AddComponent<engine::BoxCollider>();
    Frames(1);

    zone->SwitchCross(false, target);  // switched
    // The three colliders that must be ignored come before the user's, so they would show up ahead
    // of it in the reports.
    for (engine::Collider* entering :
         {&ColliderOf(untaggedUser), static_cast<engine::Collider*>(bare), &ColliderOf(neither),
          &ColliderOf(user)})
        zone->OnTriggerEnter(*entering);
    // The user was reported with true while the zone was switched. The rival enters after this
    // change and is reported with false, so a report carries the state at the moment of entry.
    zone->SwitchCross(true, target);  // not switched any more
    // The second box of the user's side and the rival's second entry add nothing, since each side
    // is reported once.
    for (Box* entering : {user, userAgain, rival, rival})
        zone->OnTriggerEnter(ColliderOf(entering));

    EXPECT_EQ(crossReports,
              (std::vector<CrossReport>{{true, user->Owner()}, {false, rival->Owner()}}));
}

TEST_F(CrossZoneTest, GrowsAndTurnsAThirtiethOfTheWayPerFrame) {
    Frames(1);
    zone->SwitchCross(false, target);
    // Both scales are put at the far end from their goals, so the next frame's step starts from
    // exactly 0 and 1.
    cross->SetLocalScale(Vector3::Zero());
    road->SetLocalScale(Vector3::One());
    Frames(1);
    EXPECT_NEAR(cross->LocalScale().x, 1.0f / 30.0f, 1e-5f);
    // The road shrinks from 1 toward 0, so after a thirtieth of the way 29/30 is left.
    EXPECT_NEAR(road->LocalScale().y, 29.0f / 30.0f, 1e-5f);
    EXPECT_GT(zone->Owner()->EulerAngles().y, 0.0f);
    Frames(600);
    EXPECT_NEAR(zone->Owner()->EulerAngles().y, 30.0f, 1e-2f);
    EXPECT_NEAR(cross->LocalScale().z, 1.0f, 1e-4f);
    EXPECT_NEAR(road->LocalScale().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
