/*
 * Checks a trap that reports the boxes entering it, makes a box of the user's side fall, and rises
 * or sinks when its own aim target signals. SetUp places the hole and records its static fall
 * event in the fixture's list. Tests call OnTriggerEnter and Switch directly, then run frames for
 * what takes time: the fall, the freeze after it and the move in height.
 */
#include <gtest/gtest.h>

#include "game/track/HoleZone.h"
#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

class HoleZoneTest : public TrackFixture {
protected:
    void SetUp() override {
        target = MakeTarget();
        hole = Make("Hole", {0, -1, 5})->AddComponent<HoleZone>();
        hole->AimSwitcher = target;
        // The x and z of 9 differ from the hole's own 0 and 5, so a move that took more than the
        // height from these positions would be noticed.
        hole->offPosition = {9, -1, 9};
        hole->onPosition = {9, 0.5f, 9};
        HoleZone::onFallDown.Subscribe<&TrackFixture::RecordObject>(this);
    }
    // Needs a box that has a rigid body, as MakeTrackBox gives it, because the result is
    // dereferenced unchecked.
    static engine::RigidBody& BodyOf(Box* box) {
        return *box->Owner()->GetComponent<engine::RigidBody>();
    }

    AimTarget* target = nullptr;
    HoleZone* hole = nullptr;
};

TEST_F(HoleZoneTest, ReportsEveryBoxButOnlyTheUsersFalls) {
    struct Case {
        PlayerSide side;
        bool falls;
    };
    for (const Case c : {Case{PlayerSide::Player, true}, Case{PlayerSide::SecondPlayer, false},
                         Case{PlayerSide::Emeny, false}}) {
        Box* box = MakeTrackBox(c.side);
        Frames(1);
        // The list is shared by the whole test, so it is emptied for the next side's report to
        // stand alone.
        reported.clear();
        hole->OnTriggerEnter(ColliderOf(box));
        EXPECT_EQ(reported, std::vector<engine::SceneObject*>{box->Owner()}) << int(c.side);
        // MakeTrackBox starts a body kinematic and without gravity. Falling flips both flags, and
        // a box that does not fall keeps them.
        EXPECT_EQ(BodyOf(box).useGravity, c.falls) << int(c.side);
        EXPECT_EQ(BodyOf(box).isKinematic, !c.falls) << int(c.side);
    }
}

TEST_F(HoleZoneTest, TheUsersBoxIsFrozenHalfASecondLaterWhereItFell) {
    Box* box = MakeTrackBox(PlayerSide::Player);
    Frames(1);
    const double fellAt = Now();
    hole->OnTriggerEnter(ColliderOf(box));
    while (BodyOf(box).useGravity) Frames(1);
    EXPECT_NEAR(Now() - fellAt, 0.5, 1e-6);
    EXPECT_TRUE(BodyOf(box).isKinematic);
    // The box ends below the height 0 it started at, so freezing it does not put it back up.
    EXPECT_LT(box->Owner()->Position().y, 0.0f);
}

TEST_F(HoleZoneTest, TwoBoxesOneAfterTheOtherAreBothReported) {
    Box* first = MakeTrackBox(PlayerSide::Player);
    Box* second = MakeTrackBox(PlayerSide::Player);
    Frames(1);
    // No frame runs between the two entries, so the second box arrives while the first is still
    // falling.
    hole->OnTriggerEnter(ColliderOf(first));
    hole->OnTriggerEnter(ColliderOf(second));
    EXPECT_EQ(reported, (std::vector<engine::SceneObject*>{first->Owner(), second->Owner()}));
}

TEST_F(HoleZoneTest, OtherTagsAndObjectsWithoutABoxAreIgnored) {
    // The side is the user's but the tag is not, so the tag alone is enough to keep the box out.
    Box* rivalTagged = MakeTrackBox(PlayerSide::Player, "Rival");
    engine::SceneObject* bare = Make("Bare");
    bare->SetTag("Player");
    bare->AddComponent<engine::BoxCollider>();
    Frames(1);
    hole->OnTriggerEnter(ColliderOf(rivalTagged));
    hole->OnTriggerEnter(*bare->GetComponent<engine::Collider>());
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(BodyOf(rivalTagged).useGravity);
}

TEST_F(HoleZoneTest, ItsOwnTargetMovesTheTrapInHeightOnly) {
    AimTarget* other = MakeTarget("Other");
    Frames(1);
    hole->Switch(true, other);
    // A signal from a foreign target must leave neither a log line nor a new goal. The same call
    // with the own target gives both below.
    EXPECT_FALSE(context->log.Contains("switch"));
    EXPECT_EQ(hole->currentPosition, hole->offPosition);

    hole->Switch(true, target);
    EXPECT_TRUE(context->log.Contains("switch"));
    EXPECT_EQ(hole->currentPosition, hole->onPosition);
    Frames(1);
    const engine::Vector3 p = hole->Owner()->Position();
    // The way up is 0.5 - (-1) = 1.5, and a twentieth of it is 0.075, so the hole stands at -0.925
    // after one frame.
    EXPECT_NEAR(p.y, -1.0f + 1.5f * 3.0f / 60.0f, 1e-5f);  // a twentieth of the way per frame
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 5.0f);
}

}  // namespace
}  // namespace game::testing
