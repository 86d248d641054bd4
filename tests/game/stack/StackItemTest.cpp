/*
 * Tests how items join the stack shared by both runners, follow their leader, and leave the stack
 * again. AddToStack checks the toucher's tag, gives the item its index and records it in
 * StackManager; frames then move the item towards its place, and StackReduce takes the top one
 * off. The stack is static and keeps entries whose objects have been destroyed, which is why
 * several tests compare its size with what is still alive.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/stack/StackManager.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class StackItemTest : public RaceFixture {
protected:
    // A leader with the pick-up tag and a collider to touch items with.
    engine::BoxCollider* Toucher(const std::string& tag, Vector3 position = {}) {
        engine::SceneObject* object = Make("Toucher", position);
        object->SetTag(tag);
        return object->AddComponent<engine::BoxCollider>();
    }
    StackItem* Item(Vector3 position = {}) {
        engine::SceneObject* object = Make("Item", position);
        // Gravity is off so that the item does not sink while following, and so that a test can
        // see StackReduce switch it on.
        object->AddComponent<engine::RigidBody>()->useGravity = false;
        return object->AddComponent<StackItem>();
    }
};

TEST_F(StackItemTest, IndicesFollowThePickUpOrderOverBothRunnersAndStartOverOnAReload) {
    engine::BoxCollider* user = Toucher("Player");
    engine::BoxCollider* rival = Toucher("Rival");
    StackItem* first = Item();
    StackItem* second = Item();
    second->playerTag = "Rival";
    StackItem* third = Item();
    EXPECT_TRUE(first->AddToStack(*user));
    EXPECT_TRUE(second->AddToStack(*rival));
    EXPECT_TRUE(third->AddToStack(*user));
    // The rival's item takes index 2 although it is the first one that runner has picked up: the
    // numbering is shared and not kept per runner.
    EXPECT_EQ(first->stackIndex, 1);
    EXPECT_EQ(second->stackIndex, 2);
    EXPECT_EQ(third->stackIndex, 3);

    // A reload destroys the items; their entries stay in the shared stack,
    // but a replayed level stacks from the ground again, or its boxes would
    // ride over the stop-gate tubes.
    Engine().Scenes().LoadScene("Empty");
    Frames(1);
    ASSERT_EQ(StackManager::StackSize(), 3u);
    // An entry whose object has been destroyed tests as false but still takes up its place.
    EXPECT_FALSE(StackManager::sharedStack.back());
    engine::BoxCollider* userAgain = Toucher("Player");
    StackItem* afterReload = Item();
    StackItem* next = Item();
    EXPECT_TRUE(afterReload->AddToStack(*userAgain));
    EXPECT_TRUE(next->AddToStack(*userAgain));
    EXPECT_EQ(afterReload->stackIndex, 1);
    EXPECT_EQ(next->stackIndex, 2);
    EXPECT_EQ(StackManager::StackSize(), 5u);
    // The gone items' entries are counted, not walked: all but the gone top are forgotten.
    EXPECT_EQ(StackManager::sharedStack.size(), 3u);
    EXPECT_EQ(StackManager::forgottenEntries, 2u);
    // A gone top below one item still counts as an entry: the live top may fall out.
    afterReload->isStacked = next->isStacked = true;
    StackManager::StackReduce();
    EXPECT_FALSE(next->isStacked);
}

TEST_F(StackItemTest, RefusesASecondPickUpAndOtherTags) {
    StackItem* item = Item();
    engine::BoxCollider* stranger = Toucher("player");  // the tag is case-sensitive
    EXPECT_FALSE(item->AddToStack(*stranger));
    // A refusal must leave the item untouched, or the valid pick-up further down would find it
    // already stacked or already led.
    EXPECT_FALSE(item->isStacked);
    EXPECT_FALSE(item->playerNode);

    item->stackedScale = {2, 2, 2};
    engine::BoxCollider* user = Toucher("Player");
    EXPECT_TRUE(item->AddToStack(*user));
    EXPECT_EQ(item->Owner()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(item->playerNode.Get(), user->Owner());
    // This toucher has the right tag, so the refusal comes from the item being stacked already.
    // Neither the leader nor the number of entries may change.
    EXPECT_FALSE(item->AddToStack(*Toucher("Player")));
    EXPECT_EQ(item->playerNode.Get(), user->Owner());
    EXPECT_EQ(StackManager::sharedStack.size(), 1u);
}

TEST_F(StackItemTest, AnAuthoredLeaderStaysTheLeader) {
    StackItem* item = Item();
    engine::SceneObject* authored = Make("Authored");
    // Set before the pick-up: AddToStack fills in the toucher as leader only where none is set.
    item->playerNode = authored;
    EXPECT_TRUE(item->AddToStack(*Toucher("Player")));
    EXPECT_EQ(item->playerNode.Get(), authored);
}

// expectedPos is the target the item computes, expectedZ is where the item itself ends up along
// the road. They differ as soon as the start point has a z part.
struct FollowCase {
    const char* name;
    bool isFrontStack;
    Vector3 stackStartPoint;
    Vector3 expectedPos;
    float expectedZ;
};

class StackItemFollow : public StackItemTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(StackItemFollow, TargetsTheLeaderAndSitsAtItsDistanceAlongTheRoad) {
    const FollowCase& c = GetParam();
    engine::BoxCollider* leader = Toucher("Player", {2, 0, 10});
    StackItem* item = Item({2, 0.25f, 5});
    item->isFrontStack = c.isFrontStack;
    item->stackStartPoint = c.stackStartPoint;
    ASSERT_TRUE(item->AddToStack(*leader));
    // One frame is enough because z is set at once. Across and height may still be on their way to
    // the target, so just pos and z are compared.
    Frames(1);
    EXPECT_TRUE(engine::VectorNear(item->pos, c.expectedPos));
    EXPECT_EQ(item->Owner()->Position().z, c.expectedZ);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, StackItemFollow,
    ::testing::Values(FollowCase{"Behind", false, {}, {2, 0.25f, 9.75f}, 9.75f},
                      // The offset moves the target along the road, not the item.
                      FollowCase{
                          "BehindWithStartPoint", false, {0, 0, 1}, {2, 0.25f, 10.75f}, 9.75f},
                      FollowCase{"InFront", true, {}, {2, 0.25f, 10.25f}, 10.25f},
                      FollowCase{"RaisedAndAside", false, {1, 0.5f, 0}, {3, 0.75f, 9.75f}, 9.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackItemTest, AFastFollowReachesAcrossAndHeightInOneFrameAndTurnsOnlyAboutUp) {
    engine::BoxCollider* leader = Toucher("Player", {2, 0, 10});
    StackItem* item = Item({-3, 4, 0});
    item->followSpeed = 60;  // one frame covers it all
    item->stackStartPoint = {1, 0, 0};
    ASSERT_TRUE(item->AddToStack(*leader));
    Frames(1);
    // x is the leader's 2 plus the start point's 1, z is 10 - 0.25.
    EXPECT_TRUE(engine::VectorNear(item->Owner()->Position(), {3, 0.25f, 9.75f}));
    const engine::Quaternion turn = item->Owner()->Rotation();
    // The leader is 0.25 lower than the item, so looking straight at it would tilt the item. Zero
    // x and z parts show that the height difference is ignored.
    EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turn.z, 0.0f, 1e-6f);
    // Facing the leader across the road: (-1, *, 0.25) seen from above.
    EXPECT_TRUE(
        engine::VectorNear(turn * Vector3::Forward(), Vector3{-1, 0, 0.25f}.Normalized(), 1e-3f));
}

TEST_F(StackItemTest, AnItemWhoseLeaderIsGoneStaysWhereItIs) {
    engine::BoxCollider* leader = Toucher("Player", {0, 0, 10});
    StackItem* item = Item();
    ASSERT_TRUE(item->AddToStack(*leader));
    // Lets the item reach a position worth keeping before the leader goes, so that a jump back to
    // the origin would be noticed.
    Frames(3);
    const Vector3 before = item->Owner()->Position();
    engine::Destroy(leader->Owner());
    Frames(3);
    EXPECT_EQ(item->Owner()->Position(), before);
}

TEST_F(StackItemTest, StackReduceDropsTheTopItemButNeverTheBottomOne) {
    engine::BoxCollider* user = Toucher("Player");
    StackItem* bottom = Item();
    StackManager::StackReduce();  // empty: nothing
    ASSERT_TRUE(bottom->AddToStack(*user));
    StackManager::StackReduce();
    EXPECT_TRUE(bottom->isStacked);
    EXPECT_EQ(StackManager::sharedStack.size(), 1u);

    StackItem* top = Item();
    ASSERT_TRUE(top->AddToStack(*user));
    // Reset clears isStacked but leaves the entry, and StackReduce must not remove a top that is
    // not marked as stacked.
    top->Reset();  // not stacked: stays on the stack
    StackManager::StackReduce();
    EXPECT_EQ(StackManager::sharedStack.size(), 2u);

    // With the mark back, the same call clears it, turns gravity on so the item falls, and takes
    // the entry off, from 2 to 1.
    top->isStacked = true;
    StackManager::StackReduce();
    EXPECT_FALSE(top->isStacked);
    EXPECT_TRUE(top->Owner()->GetComponent<engine::RigidBody>()->useGravity);
    EXPECT_EQ(StackManager::sharedStack.size(), 1u);
    EXPECT_TRUE(bottom->isStacked);
}

TEST_F(StackItemTest, StackReduceLeavesAGoneTopInPlace) {
    engine::BoxCollider* user = Toucher("Player");
    ASSERT_TRUE(Item()->AddToStack(*user));
    StackItem* top = Item();
    ASSERT_TRUE(top->AddToStack(*user));
    engine::Destroy(top->Owner());
    Frames(1);
    // The gone top is neither removed nor skipped in favour of the live item below it, so both
    // entries remain.
    StackManager::StackReduce();
    EXPECT_EQ(StackManager::sharedStack.size(), 2u);
}

}  // namespace
}  // namespace game::testing
