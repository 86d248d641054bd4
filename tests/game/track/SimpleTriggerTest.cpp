/*
 * Checks a trigger volume that passes on whatever enters it through a static event, giving the
 * collider and the volume's own object. One test calls OnTriggerEnter directly with several tags;
 * the other moves a box through the volume and waits for physics to make the call.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/game/track/TrackFixture.h"

namespace game::testing {
namespace {

class SimpleTriggerTest : public TrackFixture {
public:
    void Record(engine::Collider& other, engine::SceneObject* source) {
        entries.push_back({&other, source});
    }

protected:
    std::vector<std::pair<engine::Collider*, engine::SceneObject*>> entries;
};

TEST_F(SimpleTriggerTest, ReportsEveryColliderOfAnyTagWithItsOwnObject) {
    auto* trigger = Make("Volume")->AddComponent<SimpleTrigger>();
    std::vector<std::pair<engine::Collider*, engine::SceneObject*>> expected;
    for (const char* tag : {"Player", "Ball", "Untagged"}) {
        auto* collider = MakeThrown(tag)->AddComponent<engine::BoxCollider>();
        expected.push_back({collider, trigger->Owner()});
    }
    Frames(1);
    // An entry without a listener must do no harm and is not kept for later: the list compared
    // below holds just the three entries made after subscribing.
    trigger->OnTriggerEnter(*expected[0].first);  // nobody listens yet
    SimpleTrigger::TriggerEnter.Subscribe<&SimpleTriggerTest::Record>(this);
    for (const auto& [collider, source] : expected) trigger->OnTriggerEnter(*collider);
    EXPECT_EQ(entries, expected);
}

// The volume's contact comes from physics: a box gliding through it.
TEST_F(SimpleTriggerTest, APhysicsContactArrivesThroughTheEvent) {
    engine::SceneObject* volume = Make("Volume", {0, 0, 3});
    volume->AddComponent<SimpleTrigger>();
    volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
    Box* box = MakeTrackBox(PlayerSide::Player);
    SimpleTrigger::TriggerEnter.Subscribe<&SimpleTriggerTest::Record>(this);
    // The box moves 0.1 per frame and could get as far as z 5.9, well past the volume at z 3. The
    // loop ends at the first contact.
    for (int frame = 0; frame < 60 && entries.empty(); ++frame) {
        // MakeTrackBox gives a kinematic body without gravity, so the test moves it by setting its
        // position.
        box->Owner()->SetPosition({0, 0, 0.1f * float(frame)});
        Frames(1);
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, &ColliderOf(box));
    EXPECT_EQ(entries[0].second, volume);
}

}  // namespace
}  // namespace game::testing
