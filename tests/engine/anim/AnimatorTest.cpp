/*
 * Checks the animator's trigger handling on a small hand-built controller, then the shipped "Box"
 * controller, then the refusal of malformed controller files. The first group works on the live
 * component: SetTrigger either moves the state at once or leaves the trigger waiting for a state
 * that takes it. The other two go through Content::FindAsset, which returns either a controller or
 * an error.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// A door: Closed -Open-> Opened -Close-> Closed, and "Break" from anywhere.
AnimatorController Door() {
    // The default state comes first, then the states, then transitions as from, to, trigger; "*"
    // as the from state matches any state.
    return {
        "Closed",
        {"Closed", "Opened", "Broken"},
        {{"Closed", "Opened", "Open"}, {"Opened", "Closed", "Close"}, {"*", "Broken", "Break"}}};
}

class AnimatorTest : public EngineTestFixture {
protected:
    // A null controller leaves the component's controller field untouched, which is how the test
    // without a controller gets its animator.
    Animator* MakeAnimator(const AnimatorController* controller) {
        Animator* animator = engine.CreateObject("Door")->AddComponent<Animator>();
        if (controller) animator->controller = {controller, "Door"};
        return animator;
    }
    AnimatorController door = Door();
};

TEST_F(AnimatorTest, TriggersMoveTheStateAndWaitUntilAStateTakesThem) {
    Animator* animator = MakeAnimator(&door);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    animator->SetTrigger("Close");  // nothing leaves Closed on it: it waits
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    // One call makes two moves: Open takes Closed to Opened, where the waiting Close now applies
    // and leads back to Closed. Close is used up on the way, so it is no longer set afterwards.
    animator->SetTrigger("Open");  // opens, and the waiting trigger closes it again
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_FALSE(animator->IsTriggerSet("Close"));

    animator->SetTrigger("Close");
    // Takes back the waiting Close; otherwise the Open below would end in Closed again, as it did
    // above.
    animator->ResetTrigger("Close");
    animator->SetTrigger("Open");
    EXPECT_EQ(animator->CurrentState(), "Opened");
    animator->SetTrigger("Break");
    EXPECT_EQ(animator->CurrentState(), "Broken");
    // The record holds each SetTrigger in call order, whether it moved the state or not.
    // ResetTrigger doesn't erase from it: the second Close was taken back and is still listed.
    EXPECT_EQ(animator->ReceivedTriggers(),
              (std::vector<std::string>{"Close", "Open", "Close", "Open", "Break"}));
}

TEST_F(AnimatorTest, WithoutAControllerItStillRecordsTheTriggers) {
    Animator* animator = MakeAnimator(nullptr);
    animator->SetTrigger("Shoot");
    EXPECT_EQ(animator->CurrentState(), "");
    EXPECT_EQ(animator->ReceivedTriggers(), std::vector<std::string>{"Shoot"});
}

// The game's box controller: every trigger reaches its own state from every state.
TEST(AnimatorContent, TheBoxControllerTakesEachTriggerFromEveryState) {
    Content content(PD_CONTENT_DIR);
    const Result<const AnimatorController*> found = content.FindAsset<AnimatorController>("Box");
    ASSERT_TRUE(found) << found.Error();
    const AnimatorController* box = *found;
    EXPECT_EQ(box->defaultState, "Dym_Idle");
    for (const char* trigger : {"Dym_Idle", "Box_Fill", "Box_Close", "Box_Idle_Close", "Box_Open"})
        for (const std::string& state : box->states) {
            // The box controller names its triggers after their target states, so the trigger
            // doubles as the expected destination. A state is also expected to have a transition
            // to itself.
            const AnimatorController::Transition* transition = box->Find(state, trigger);
            // Find gives null when no transition fits, so this must stop the test before the
            // pointer is read.
            ASSERT_TRUE(transition) << trigger << " from " << state;
            EXPECT_EQ(transition->to, trigger);
        }
}

// One malformed controller file: name becomes the test's suffix, text the whole content of the
// file.
struct BrokenController {
    const char* name;
    const char* text;
};

class AnimatorControllerBroken : public ::testing::TestWithParam<BrokenController> {};

TEST_P(AnimatorControllerBroken, IsRefusedWithAReason) {
    TempDirectory directory;
    std::filesystem::create_directories(directory / "animators");
    WriteFile(directory.Path() / "animators" / "Bad.json", GetParam().text);
    Content content(directory.Path());
    const Result<const AnimatorController*> found = content.FindAsset<AnimatorController>("Bad");
    EXPECT_FALSE(found);
    // Only the file name is required in the message, so the wording of each reason can change
    // without breaking these cases.
    EXPECT_NE(found.Error().find("Bad.json"), std::string::npos) << found.Error();
}

// The cases go from text that doesn't parse to well-formed JSON that breaks a rule. "*" is refused
// as a destination, though it is allowed as a source.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerBroken,
    ::testing::Values(
        BrokenController{"NotJson", "{"}, BrokenController{"NotAnObject", "[]"},
        BrokenController{"NoDefault", R"({"states": ["A"]})"},
        BrokenController{"DefaultNotAState", R"({"defaultState": "B", "states": ["A"]})"},
        BrokenController{
            "UnknownState",
            R"({"defaultState": "A", "states": ["A"], "transitions": [{"from": "A", "to": "C", "trigger": "t"}]})"},
        BrokenController{
            "ToAnyState",
            R"({"defaultState": "A", "states": ["A"], "transitions": [{"from": "A", "to": "*", "trigger": "t"}]})"},
        BrokenController{
            "NoTrigger",
            R"({"defaultState": "A", "states": ["A"], "transitions": [{"from": "A", "to": "A"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
