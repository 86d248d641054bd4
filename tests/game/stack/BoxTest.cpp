/*
 * Tests how a box reacts to being touched, to a stop zone being entered and to a reported particle
 * collision. Boxes are built in code and given a frame to start; then OnTriggerEnter is called
 * directly or one of the static events is raised. Those events reach all subscribed boxes, so many
 * tests keep a second box to show who must stay unaffected. Outcomes are read from the animator's
 * list of triggers, the mesh material and the box's flags.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/finish/ParticleCollider.h"
#include "game/track/StopZone.h"
#include "tests/CaseName.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

class BoxTest : public RaceFixture {
protected:
    // A box as the content makes it: body, trigger, animator, mesh and, when
    // it can be picked up, a stack item.
    Box* Collectible(PlayerSide side, bool stackable = true,
                     const engine::Material* material = nullptr) {
        // A non-static member cannot be a default argument in C++, so null stands for the neutral
        // material.
        if (!material) material = &neutral;
        Box* box = MakeBox("Box", side);
        engine::SceneObject* object = box->Owner();
        // The tag lets one of these boxes act as the toucher that picks up another.
        object->SetTag("Player");
        object->AddComponent<engine::RigidBody>();
        object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        box->animator = object->AddComponent<engine::Animator>();
        if (stackable) box->stackItem = object->AddComponent<StackItem>();
        // The coloured mesh sits on a child object, so a change of colour has to go through
        // boxMesh and not through the box's own object.
        engine::SceneObject* mesh = Make("Mesh", {}, object);
        mesh->AddComponent<engine::MeshRenderer>()->sharedMaterial = {material, material->name};
        box->boxMesh = mesh;
        return box;
    }
    engine::Collider& ColliderOf(Box* box) {
        return *box->Owner()->GetComponent<engine::Collider>();
    }
    const std::vector<std::string>& Triggers(Box* box) { return box->animator->ReceivedTriggers(); }
    const engine::Material* MaterialOf(Box* box) {
        return box->boxMesh->GetComponent<engine::MeshRenderer>()->sharedMaterial.Get();
    }

    // Seconds from now at which each trigger arrives, over the next `seconds`.
    std::map<std::string, double> TriggerTimesOver(Box* box, double seconds) {
        // Triggers received before the call are skipped through the starting value of seen.
        // emplace keeps the first arrival of a name, so repeats do not move its time. Times are
        // read after a frame has run and can be up to one frame late.
        std::map<std::string, double> times;
        const double start = Now();
        size_t seen = Triggers(box).size();
        while (Now() - start < seconds) {
            Frames(1);
            for (; seen < Triggers(box).size(); ++seen)
                times.emplace(Triggers(box)[seen], Now() - start);
        }
        return times;
    }

public:
    void CountCollects() { Box::onBoxCollect.Subscribe<&BoxTest::OnCollect>(this); }
    // Public because the tests are derived classes that name &BoxTest::OnCollect, which C++ does
    // not allow for a protected member.
    void OnCollect(PlayerSide side) { collected.push_back(side); }
    std::vector<PlayerSide> collected;

protected:
    engine::Material neutral{"Neutral", {}};
    engine::Material rivalColour{"Rival", {}};
};

TEST_F(BoxTest, StartsEmptyIdleAndWithoutGravity) {
    Box* box = Collectible(PlayerSide::Emeny);
    // Set before the first frame to prove that starting up clears it. Tests that need a filled box
    // must therefore set the flag after that frame.
    box->isFilled = true;
    Frames(1);
    EXPECT_FALSE(box->isFilled);
    EXPECT_FALSE(box->Owner()->GetComponent<engine::RigidBody>()->useGravity);
    EXPECT_EQ(Triggers(box), std::vector<std::string>{"Dym_Idle"});
}

TEST_F(BoxTest, APickUpTakesTheTouchersSideAndColourAndIsAnnouncedOnce) {
    Box* toucher = Collectible(PlayerSide::SecondPlayer, false, &rivalColour);
    Box* box = Collectible(PlayerSide::Emeny);
    Frames(1);
    CountCollects();
    box->OnTriggerEnter(ColliderOf(toucher));
    // The item is already stacked by now, so the second contact must not announce another pick-up.
    box->OnTriggerEnter(ColliderOf(toucher));
    EXPECT_EQ(box->playerSide, PlayerSide::SecondPlayer);
    EXPECT_EQ(MaterialOf(box), &rivalColour);
    EXPECT_EQ(collected, std::vector<PlayerSide>{PlayerSide::SecondPlayer});
    EXPECT_TRUE(box->stackItem->isStacked);
    // The event is static and outlives the fixture. Left subscribed, it would call into a
    // destroyed test object at the next pick-up.
    Box::onBoxCollect.Unsubscribe<&BoxTest::OnCollect>(this);
}

TEST_F(BoxTest, ContactsThatCannotPickUpChangeNothing) {
    Box* toucher = Collectible(PlayerSide::SecondPlayer, false, &rivalColour);
    // Three ways to fail: a box without a stack item, an item that wants the tag "Rival" while the
    // toucher has "Player", and a toucher with the right tag but no Box to take side and colour
    // from.
    Box* unstackable = Collectible(PlayerSide::Emeny, false);
    Box* wrongTag = Collectible(PlayerSide::Emeny);
    wrongTag->stackItem->playerTag = "Rival";
    engine::SceneObject* bare = Make("Bare");
    bare->SetTag("Player");
    auto* bareCollider = bare->AddComponent<engine::BoxCollider>();
    Box* boxless = Collectible(PlayerSide::Emeny);
    Frames(1);
    CountCollects();
    unstackable->OnTriggerEnter(ColliderOf(toucher));
    wrongTag->OnTriggerEnter(ColliderOf(toucher));
    boxless->OnTriggerEnter(*bareCollider);
    for (Box* box : {unstackable, wrongTag, boxless}) {
        EXPECT_EQ(box->playerSide, PlayerSide::Emeny);
        EXPECT_EQ(MaterialOf(box), &neutral);
    }
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(boxless->stackItem->isStacked);  // stacked, but nothing else happens
    Box::onBoxCollect.Unsubscribe<&BoxTest::OnCollect>(this);
}

class BoxFill : public BoxTest, public ::testing::WithParamInterface<float> {};

TEST_P(BoxFill, FillsAtOnceClosesAfterTheDelayAndRestsHalfASecondLater) {
    const float delay = GetParam();
    Box* box = Collectible(PlayerSide::Player);
    Box* other = Collectible(PlayerSide::Player);
    Frames(1);
    // The event goes to both boxes; the object passed along decides which of them fills.
    StopZone::onStopZoneEnter.Raise(delay, box->Owner());
    EXPECT_TRUE(box->isFilled);
    EXPECT_FALSE(other->isFilled);
    EXPECT_EQ(Triggers(box).back(), "Box_Fill");
    StopZone::onStopZoneEnter.Raise(delay, box->Owner());  // already filled

    // Closing and coming to rest end at delay + 0.5, so the window leaves half a second to spare.
    // For a delay of 2 the triggers are due at 2 and 2.5 within a window of 3.
    const auto times = TriggerTimesOver(box, delay + 1.0);
    EXPECT_EQ(std::count(Triggers(box).begin(), Triggers(box).end(), "Box_Fill"), 1);
    ASSERT_TRUE(times.contains("Box_Close"));
    ASSERT_TRUE(times.contains("Box_Idle_Close"));
    // The tolerance is one frame, since arrivals are seen at frame ends, plus one percent for
    // rounding.
    EXPECT_NEAR(times.at("Box_Close"), delay, kFrame * 1.01);
    EXPECT_NEAR(times.at("Box_Idle_Close"), delay + 0.5, kFrame * 1.01);
    EXPECT_EQ(Triggers(other), std::vector<std::string>{"Dym_Idle"});
}

// The zero delay shows that closing still waits for a later frame: right after the event the last
// trigger must be Box_Fill.
INSTANTIATE_TEST_SUITE_P(Delays, BoxFill, ::testing::Values(0.0f, 0.5f, 2.0f),
                         cases::NamedBy([](float delay) {
                             return "delay " + cases::Numbers({delay});
                         }));

TEST_F(BoxTest, OpensOnlyForAFilledBoxWithTheSameEffectAndBurstsOnce) {
    Box* box = Collectible(PlayerSide::Player);
    Box* neighbour = Collectible(PlayerSide::Player);
    // Each box gets its own effect. Boxes are matched by effect, so a shared one would make the
    // neighbour open as well.
    box->fakeParticle = Make("Burst", {}, box->Owner())->AddComponent<FakeParticles>();
    neighbour->fakeParticle = Make("Burst", {}, neighbour->Owner())->AddComponent<FakeParticles>();
    Frames(1);

    ParticleCollider::CollisionEnter.Raise(box->Owner());  // not filled
    ParticleCollider::CollisionEnter.Raise(Make("NoBox"));
    ParticleCollider::CollisionEnter.Raise(nullptr);
    // The single trigger is the Dym_Idle from starting up; none of the three events above may add
    // to it.
    EXPECT_EQ(Triggers(box).size(), 1u);
    EXPECT_FALSE(box->fakeParticle->started);

    box->isFilled = true;
    ParticleCollider::CollisionEnter.Raise(box->Owner());
    EXPECT_EQ(Triggers(box).back(), "Box_Open");
    EXPECT_TRUE(box->fakeParticle->started);
    EXPECT_EQ(Triggers(neighbour).size(), 1u);
    EXPECT_FALSE(neighbour->fakeParticle->started);
    Engine().Simulate(0.55);
    EXPECT_EQ(Triggers(box).back(), "Dym_Idle");

    // The flag is not set again in between, so this second opening also shows that a box stays
    // filled after it has opened.
    ParticleCollider::CollisionEnter.Raise(box->Owner());  // again: opens, no new burst
    EXPECT_EQ(std::count(Triggers(box).begin(), Triggers(box).end(), "Box_Open"), 2);
}

TEST_F(BoxTest, BoxesWithoutAnEffectAllOpenForOneOfThem) {
    Box* reported = Collectible(PlayerSide::Player);
    Box* alsoWithout = Collectible(PlayerSide::SecondPlayer);
    Box* withEffect = Collectible(PlayerSide::Player);
    withEffect->fakeParticle = Make("Burst")->AddComponent<FakeParticles>();
    Frames(1);
    reported->isFilled = true;
    ParticleCollider::CollisionEnter.Raise(reported->Owner());
    EXPECT_EQ(Triggers(reported).back(), "Box_Open");
    // Two boxes with no effect count as having the same one. This box opens although it is not
    // filled itself and belongs to another side; just the reported box has to be filled.
    EXPECT_EQ(Triggers(alsoWithout).back(), "Box_Open");
    EXPECT_EQ(Triggers(withEffect).back(), "Dym_Idle");
}

TEST_F(BoxTest, ADestroyedBoxLeavesBothEvents) {
    Box* box = Collectible(PlayerSide::Player);
    Frames(1);
    ASSERT_EQ(StopZone::onStopZoneEnter.SubscriberCount(), 1u);
    engine::Destroy(box->Owner());
    // The object is gone only after a frame has run, so the subscriber counts are read after it.
    Frames(1);
    EXPECT_EQ(StopZone::onStopZoneEnter.SubscriberCount(), 0u);
    EXPECT_EQ(ParticleCollider::CollisionEnter.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace game::testing
