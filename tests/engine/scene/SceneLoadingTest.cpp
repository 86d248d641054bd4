/*
 * Checks how scenes replace, join and fill one another, and what state a load carries over. The
 * tests start with the scene "Empty" loaded, call LoadScene or LoadSceneAsync, and let Frames
 * advance an async load before they look at the result. Checks that outlive a scene go through a
 * Handle or a local counter, since raw object pointers die with the scene they came from.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "tests/engine/content/TestCrate.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using SceneLoading = EngineTestFixture;

TEST_F(SceneLoading, AnAsyncLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    auto load = engine.Scenes().LoadSceneAsync("Main", LoadSceneMode::Single);
    // Set before the first frame runs, so the load has no chance to activate on its own.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->Progress(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(engine.Scenes().IsSceneLoaded("Main"));
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Empty"));

    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Main"));
    EXPECT_FALSE(engine.Scenes().IsSceneLoaded("Empty"));
}

TEST_F(SceneLoading, AdditiveKeepsTheLoadedScenesAndSingleReplacesThemAll) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Main"));
    ASSERT_TRUE(engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive));
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Main"));
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");

    // Scene load order, then creation order.
    std::vector<std::string> names;
    for (TestCrate* crate : engine.FindObjectsOfType<TestCrate>())
        names.push_back(crate->Owner()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"CrateA", "CrateB", "PlacedBox", "ExtraCrate"}));

    SceneObject* ground = engine.FindObjectByPath("Ground");
    // Taken while the object still lives: after the replacement the raw pointer dangles, and only
    // the handle can be asked.
    Handle<SceneObject> groundHandle(ground);
    int ran = 0;
    ground->GetComponent<TestRecorder>()->Invoke([&] { ++ran; }, 0.1f);
    engine.Scenes().LoadSceneAsync("Empty", LoadSceneMode::Single);
    // For a count of 0 to prove the action was dropped, the replacement must come before 0.1 s has
    // passed and the ten frames must last longer than that.
    Frames(10);
    EXPECT_EQ(ran, 0) << "a replaced scene's pending actions go with it";
    EXPECT_FALSE(groundHandle.IsAlive());
    EXPECT_FALSE(engine.Scenes().IsSceneLoaded("Main"));
    EXPECT_FALSE(engine.Scenes().IsSceneLoaded("Extra"));
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Empty"));
}

TEST_F(SceneLoading, AFailedAsyncLoadReportsErrorsAndKeepsTheOldScene) {
    auto load = engine.Scenes().LoadSceneAsync("BrokenWrongType", LoadSceneMode::Single);
    Frames(2);
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Empty"));
}

TEST_F(SceneLoading, InstantiatePlacesTheCopyInItsParentsSpace) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Main"));
    std::vector<ContentError> errors;
    const Template* box = engine.GetContent().FindTemplate("TestBox", errors);
    ASSERT_TRUE(box);
    SceneObject* yard = engine.FindObjectByPath("Yard");
    // The position is local to Yard: x = 1 here is read back below as x = 2 in the world.
    SceneObject* copy = engine.Instantiate(*box, Vector3(1, 0, 0), Quaternion::Identity(), yard);
    EXPECT_EQ(copy->Parent(), yard);
    EXPECT_FLOAT_EQ(copy->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(copy->FindChild("Lid")->Position().y, 3.0f);
    // The reference inside the template must lead to this copy's own Lid, not to the template's.
    EXPECT_EQ(copy->GetComponent<TestCrate>()->target.Get(), copy->FindChild("Lid"));
}

struct StepCounter : Behaviour {
    // The count only grows, so a frame's share is the difference between two readings.
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

// What a level sees in its first frames: the physics steps of each frame and a random draw.
struct LevelStart {
    std::vector<int> stepsPerFrame;
    int draw = 0;
    bool operator==(const LevelStart&) const = default;
};

// Whatever ran before in the process (here: frames that leave the physics step's accumulator
// part-filled, and random draws), a single load starts the level's steps and random source afresh.
TEST_F(SceneLoading, ASingleLoadStartsThePhysicsStepsAndTheRandomSourceAfresh) {
    // Disturbs the step accumulator and the random source by the given number of frames and draws,
    // loads, then records what the new level sees.
    const auto loadAfter = [this](int frames) {
        Frames(frames);
        for (int i = 0; i < frames; ++i) Random::Global().Value();
        auto load = engine.Scenes().LoadSceneAsync("Empty", LoadSceneMode::Single);
        Frames(1);
        // Drawn from about a billion values, so two equal draws are hardly chance.
        LevelStart start{{}, Random::Global().Range(0, 1 << 30)};
        // Created after the load, as an object made before it would go with the replaced scene.
        auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
        for (int frame = 0; frame < 6; ++frame) {
            const int before = counter->steps;
            Frames(1);
            start.stepsPerFrame.push_back(counter->steps - before);
        }
        return start;
    };
    // The undisturbed start is the reference for the five disturbed ones.
    const LevelStart first = loadAfter(0);
    for (int frames = 1; frames <= 5; ++frames) EXPECT_EQ(loadAfter(frames), first) << frames;
}

}  // namespace
}  // namespace engine::test
