#include <gtest/gtest.h>

#include <utility>

#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;
using EngineBehaviourLifecycle = EngineTestFixture;

// Whether a frame holds a physics step depends on the accumulated time; tests
// about the other hooks read the journal without the steps.
Hooks WithoutSteps(const Hooks& hooks) {
    Hooks kept;
    for (const std::string& hook : hooks) {
        // The whole journal holds entries such as "r.Update" while HooksOf gives the bare hook
        // name; matching the end covers both forms.
        if (!hook.ends_with("FixedUpdate")) kept.push_back(hook);
    }
    return kept;
}

TEST_F(EngineBehaviourLifecycle, WakesAtOnceAndStartsBeforeItsFirstUpdate) {
    AddRecorder("r");
    EXPECT_EQ(TestRecorder::HooksOf("r"), (Hooks{"Awake", "OnEnable"}));

    // With a 1/60 s frame and a 0.02 s physics step the first frame has no step.
    Frames(1);
    EXPECT_EQ(TestRecorder::HooksOf("r"), (Hooks{"Awake", "OnEnable", "Start", "Update"}));
    // The second frame brings the accumulated time to 2/60 = 0.033 s, past 0.02, so one step runs
    // ahead of Update and about 0.013 s is left over.
    Frames(1);
    EXPECT_EQ(TestRecorder::HooksOf("r"),
              (Hooks{"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "Update"}));
}

TEST_F(EngineBehaviourLifecycle, OneSecondHasSixtyFramesAndFiftyPhysicsSteps) {
    TestRecorder* recorder = AddRecorder("r");
    std::vector<float> updateDeltas;
    recorder->onUpdate = [&](TestRecorder&) { updateDeltas.push_back(engine.Time().deltaTime); };
    // deltaTime depends on the hook that reads it: the probe sees the 0.02 s step within
    // FixedUpdate, the recorder the 1/60 s frame within Update.
    struct StepProbe : Behaviour {
        std::vector<float> deltas;
        void FixedUpdate() override { deltas.push_back(Engine::Current().Time().deltaTime); }
    };
    auto* probe = recorder->Owner()->AddComponent<StepProbe>();

    engine.Simulate(1.0);
    EXPECT_EQ(engine.Time().frameCount, 60u);
    ASSERT_EQ(updateDeltas.size(), 60u);
    ASSERT_EQ(probe->deltas.size(), 50u);
    EXPECT_FLOAT_EQ(updateDeltas.back(), kFrameTime);
    EXPECT_FLOAT_EQ(probe->deltas.back(), 0.02f);

    // Never two steps in one frame at this rate, and each step precedes the frame's Update.
    const Hooks hooks = TestRecorder::HooksOf("r");
    for (size_t i = 1; i < hooks.size(); ++i) {
        if (hooks[i] == "FixedUpdate") {
            EXPECT_NE(hooks[i - 1], "FixedUpdate");
        }
    }
}

TEST_F(EngineBehaviourLifecycle, DeactivationDisablesAndReactivationEnablesWithoutWakingAgain) {
    TestRecorder* parent = AddRecorder("parent");
    AddRecorder("child", parent->Owner());
    Frames(1);
    TestRecorder::Journal().clear();

    // Disabling reaches the child at once, after its parent, without a frame in between.
    parent->Owner()->SetActive(false);
    EXPECT_EQ(TestRecorder::Journal(), (Hooks{"parent.OnDisable", "child.OnDisable"}));
    Frames(1);
    EXPECT_EQ(TestRecorder::Journal().size(), 2u) << "inactive behaviours get no frame hooks";

    parent->Owner()->SetActive(true);
    Frames(1);
    EXPECT_EQ(WithoutSteps(TestRecorder::HooksOf("child")),
              (Hooks{"OnDisable", "OnEnable", "Update"}));
}

TEST_F(EngineBehaviourLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestRecorder* recorder = AddRecorder("r");
    AddRecorder("other");
    // Destroyed by an earlier behaviour's Update: no Update of its own that frame.
    TestRecorder* doomed = AddRecorder("doomed");
    Frames(1);  // doomed starts
    TestRecorder::Journal().clear();
    // The recorder was added before doomed, so its Update runs first, while doomed's own is still
    // due. OnDisable and OnDestroy follow once the other updates are done.
    recorder->onUpdate = [&](TestRecorder&) {
        const size_t before = TestRecorder::Journal().size();
        Destroy(doomed->Owner());
        EXPECT_EQ(TestRecorder::Journal().size(), before) << "no hook runs within Destroy";
    };
    Frames(1);
    EXPECT_EQ(WithoutSteps(TestRecorder::Journal()),
              (Hooks{"r.Update", "other.Update", "doomed.OnDisable", "doomed.OnDestroy"}));
}

TEST_F(EngineBehaviourLifecycle, QuitCallsOnApplicationQuitOnLiveBehavioursOnly) {
    AddRecorder("live");
    AddRecorder("asleep")->Owner()->SetActive(false);
    Frames(1);
    TestRecorder::Journal().clear();

    engine.Quit();
    // Quit calls the hooks directly: no frame runs between it and this check.
    EXPECT_EQ(TestRecorder::Journal(), Hooks{"live.OnApplicationQuit"});
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(EngineBehaviourLifecycle, ObjectsMadeDuringUpdateStartInTheNextFrame) {
    TestRecorder* spawner = AddRecorder("spawner");
    bool spawned = false;
    spawner->onUpdate = [&](TestRecorder&) {
        // onUpdate runs in both frames below; exchange lets only the first call create the object.
        if (!std::exchange(spawned, true)) AddRecorder("late");
    };
    Frames(1);
    EXPECT_EQ(TestRecorder::HooksOf("late"), (Hooks{"Awake", "OnEnable"}));
    Frames(1);
    // This frame holds a physics step, and Start must come ahead of that as well as of Update.
    EXPECT_EQ(TestRecorder::HooksOf("late"),
              (Hooks{"Awake", "OnEnable", "Start", "FixedUpdate", "Update"}));
}

// The order of the Updates is the order of the scenes, their objects and their components,
// whatever came and went since the last frame.
TEST_F(EngineBehaviourLifecycle, UpdatesKeepTheOrderOfScenesObjectsAndComponentsThroughChanges) {
    TestRecorder* first = AddRecorder("first");
    TestRecorder* second = AddRecorder("second");
    AddRecorder("third");
    ASSERT_TRUE(engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive));
    Frames(1);
    auto updates = [] {
        Hooks kept;
        for (const std::string& hook : TestRecorder::Journal())
            if (hook.ends_with(".Update")) kept.push_back(hook);
        TestRecorder::Journal().clear();
        return kept;
    };
    updates();

    Destroy(second);
    first->Owner()->AddComponent<TestRecorder>()->label = "added";
    Frames(1);
    EXPECT_EQ(updates(), (Hooks{"first.Update", "added.Update", "third.Update", "extra.Update"}));

    // Put under an object of the other scene, the first object moves there, after its objects.
    first->Owner()->SetParent(engine.FindObjectByPath("ExtraCrate"));
    Frames(1);
    EXPECT_EQ(updates(), (Hooks{"third.Update", "extra.Update", "first.Update", "added.Update"}));
}

}  // namespace
}  // namespace engine::test
