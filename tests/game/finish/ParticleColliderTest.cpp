/*
 * Checks the collector that completes a won level and hands on the boxes touching it. Its trigger
 * volume stays shut until FinishZone raises onFinishEnd; a contact then completes a level that is
 * under way, and the box follows through CollisionEnter after a delay set by its place in the list
 * of boxes. The fixture makes one collector and four boxes and notes each delivery with its time.
 * Cases call OnTriggerEnter directly, so they need no physical contact and can choose the order of
 * touches. The last cases check the label of a finish slot.
 */
#include <gtest/gtest.h>

#include "engine/content/EnumNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishPlace.h"
#include "game/finish/FinishZone.h"
#include "game/finish/ParticleCollider.h"
#include "tests/CaseName.h"
#include "tests/game/StateRecorder.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

class ParticleColliderTest : public RaceFixture {
public:
    void OnDelivery(engine::SceneObject* box) { deliveries.push_back({box, Now()}); }
    std::vector<std::pair<engine::SceneObject*, double>> deliveries;

protected:
    void SetUp() override {
        engine::SceneObject* object = Make("Collector");
        volume = object->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        collector = object->AddComponent<ParticleCollider>();
        for (int i = 0; i < 4; ++i) {
            Box* box = MakeBox("Box", PlayerSide::Player);
            // ColliderOf looks this up to pass the box to the collector as a toucher.
            box->Owner()->AddComponent<engine::BoxCollider>();
            boxes.push_back(box);
        }
        ParticleCollider::CollisionEnter.Subscribe<&ParticleColliderTest::OnDelivery>(this);
        // A contact completes the level only from this state; the cases about contacts outside a
        // race replace it with their own.
        GameManager::SetLevelState(LevelState::LevelStarted);
        Frames(1);
    }
    void TearDown() override {
        ParticleCollider::CollisionEnter.Unsubscribe<&ParticleColliderTest::OnDelivery>(this);
    }
    engine::Collider& ColliderOf(Box* box) {
        return *box->Owner()->GetComponent<engine::Collider>();
    }

    engine::BoxCollider* volume = nullptr;
    ParticleCollider* collector = nullptr;
    std::vector<Box*> boxes;
};

TEST_F(ParticleColliderTest, StaysClosedUntilTheRaceIsWon) {
    EXPECT_FALSE(volume->IsEnabled());
    // The finish zone raises this for a win and not for a loss, so after a lost race the volume
    // stays shut.
    FinishZone::onFinishEnd.Raise(2, 1);
    EXPECT_TRUE(volume->IsEnabled());
}

TEST_F(ParticleColliderTest, TheFirstContactCompletesTheLevelOnce) {
    int completions = 0;
    struct Counter {
        int* count;
        // The comparison counts as 1 for a completion and 0 for any other state.
        void On(LevelState state) { *count += state == LevelState::LevelCompleted; }
    } counter{&completions};
    GameManager::onLevelStateChanged.Subscribe<&Counter::On>(&counter);
    engine::SceneObject* plain = Make("Plain");
    collector->OnTriggerEnter(
        *plain->AddComponent<engine::BoxCollider>());  // no box: still completes
    // The level is already completed here, so this second contact must leave the count at 1.
    collector->OnTriggerEnter(ColliderOf(boxes[0]));
    EXPECT_TRUE(GameManager::IsLevelCompleted());
    EXPECT_EQ(completions, 1);
    GameManager::onLevelStateChanged.Unsubscribe<&Counter::On>(&counter);
}

class ContactOutsideARace : public ParticleColliderTest,
                            public ::testing::WithParamInterface<LevelState> {};

// The old level stays on screen for the frames of the next load: a box that
// reaches the collector then (after Continue, Replay or Dismiss) or after the
// completion must not complete the level again and skip the next one.
TEST_P(ContactOutsideARace, ChangesNoStateButStillOpensTheBox) {
    // Set before the recorder is made, so that the recorder sees only changes caused by the
    // contact.
    GameManager::SetLevelState(GetParam());
    StateRecorder recorder;
    // The number of reports is compared as well, since a contact outside a race must not send one
    // either.
    const size_t reports = context->analytics.events.size();
    collector->OnTriggerEnter(ColliderOf(boxes[0]));
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_EQ(GameManager::levelState, GetParam());
    EXPECT_EQ(context->analytics.events.size(), reports);
    // The first box in the list has no delay, so two frames are enough for its delivery.
    Frames(2);
    EXPECT_EQ(deliveries.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, ContactOutsideARace,
                         ::testing::Values(LevelState::LevelCompleted, LevelState::LevelIdle,
                                           LevelState::LevelFailed),
                         [](const auto& info) {
                             return std::string(engine::EnumName(info.param));
                         });

TEST_F(ParticleColliderTest, DeliversEachBoxAfterHalfASecondPerPlaceInTheListOfBoxes) {
    const std::vector<Box*> listed = Engine().FindObjectsOfType<Box>();
    // The delays depend on this order, so the expected times below hold only if the engine lists
    // the boxes as they were created.
    ASSERT_EQ(listed, boxes);
    const double contact = Now();
    // Touched in the order 3, 0, 2 but delivered by place: 0 x 0.5 = 0, 2 x 0.5 = 1.0 and 3 x 0.5
    // = 1.5 seconds. Box 1 is never touched, yet its place still counts, so box 2 waits a full
    // second.
    for (int i : {3, 0, 2}) collector->OnTriggerEnter(ColliderOf(boxes[size_t(i)]));
    Engine().Simulate(2.0);
    ASSERT_EQ(deliveries.size(), 3u);
    const std::vector<std::pair<int, double>> expected{{0, 0.0}, {2, 1.0}, {3, 1.5}};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(deliveries[k].first, boxes[size_t(expected[k].first)]->Owner());
        // A delivery can only fall on a frame, so it may be off by one frame, with a little room
        // for rounding.
        EXPECT_NEAR(deliveries[k].second - contact, expected[k].second, kFrame * 1.01);
    }
    EXPECT_EQ(collector->d, 3);
}

TEST_F(ParticleColliderTest, ABoxGoneBeforeItsDeliveryIsNotDelivered) {
    collector->OnTriggerEnter(ColliderOf(boxes[2]));
    // The box was due after 1.0 second; the 1.5 simulated below go past that moment.
    engine::Destroy(boxes[2]->Owner());
    Engine().Simulate(1.5);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(collector->d, 0);
}

TEST_F(ParticleColliderTest, ADestroyedCollectorDropsItsDeliveriesAndItsSubscription) {
    // Due after 1.5 seconds, so the collector is gone well before the delivery, and the 2.0
    // simulated below would show one that was still pending.
    collector->OnTriggerEnter(ColliderOf(boxes[3]));
    engine::Destroy(collector->Owner());
    Engine().Simulate(2.0);
    EXPECT_TRUE(deliveries.empty());
    // The event is static, so a subscription that stayed would point at a destroyed collector when
    // the next race is won.
    EXPECT_FALSE(FinishZone::onFinishEnd.HasSubscribers());
}

class FinishPlaceLabel : public RaceFixture,
                         public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(FinishPlaceLabel, ShowsTheNumberWithAnXOrNothing) {
    engine::SceneObject* label = Make("Label");
    // With a text already in place, an empty result proves that the label was cleared and not just
    // left alone.
    label->AddComponent<engine::RichTextLabel>()->text = "placeholder";
    FinishPlace* place = Make("Slot")->AddComponent<FinishPlace>();
    place->textPro = label;
    place->text = GetParam().first;
    Frames(1);
    EXPECT_EQ(label->GetComponent<engine::RichTextLabel>()->text, GetParam().second);
}

// Zero and negative numbers give an empty label; from 1 up the number is followed by an X, as in
// 12 to "12X".
INSTANTIATE_TEST_SUITE_P(Numbers, FinishPlaceLabel,
                         ::testing::Values(std::pair{0, ""}, std::pair{-2, ""}, std::pair{1, "1X"},
                                           std::pair{12, "12X"}),
                         cases::NamedBy([](const std::pair<int, const char*>& c) {
                             return "place " + std::to_string(c.first);
                         }));

}  // namespace
}  // namespace game::testing
