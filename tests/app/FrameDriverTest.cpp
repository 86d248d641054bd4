/*
 * Checks what frame time a FrameDriver gives the engine for a measured wall time, and how it ends
 * a run. The tests call Step by hand on an engine with an empty scene, so no real clock is
 * involved.
 */
#include <gtest/gtest.h>

#include "app/FrameDriver.h"
#include "engine/Engine.h"
#include "tests/CaseName.h"

namespace app {
namespace {

struct StepCase {
    const char* name;
    std::optional<float> fixedFrameTime;
    float measured;
    float expected;
};

class FrameDriverStep : public ::testing::TestWithParam<StepCase> {};

// A stall must not fast-forward the race, nor a zero step stop the clock; fixed frames ignore
// the wall clock altogether.
TEST_P(FrameDriverStep, TakesTheWallTimeWithinBoundsOrItsFixedStep) {
    engine::Engine engine{engine::EngineOptions{PD_FIXTURES_DIR "/content", true}};
    engine.Scenes().LoadScene("Empty");
    FrameDriver driver(engine, FrameRun{{}, GetParam().fixedFrameTime});
    ASSERT_TRUE(driver.Step(GetParam().measured));
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, GetParam().expected);
}

// A stall of 5 s is cut to 0.1 s and a step of 0 raised to 0.001 s; the fixed case measures 5 s
// too, yet advances by 1/60 s.
INSTANTIATE_TEST_SUITE_P(Cases, FrameDriverStep,
                         ::testing::Values(StepCase{"wall", std::nullopt, 0.02f, 0.02f},
                                           StepCase{"stall", std::nullopt, 5.0f, 0.1f},
                                           StepCase{"no_time", std::nullopt, 0.0f, 0.001f},
                                           StepCase{"fixed", 1.0f / 60.0f, 5.0f, 1.0f / 60.0f}),
                         cases::NamedBy([](const StepCase& c) { return c.name; }));

TEST(FrameDriver, EndsAtTheTimeLimitAndFailsAScreenshotNeverTaken) {
    engine::Engine engine{engine::EngineOptions{PD_FIXTURES_DIR "/content", true}};
    engine.Scenes().LoadScene("Empty");
    FrameRun run{0.05, 1.0f / 60.0f};
    run.screenshot = "never.png";
    FrameDriver driver(engine, std::move(run));
    int frames = 0;
    while (driver.Step(0.0f)) ++frames;
    // Three frames of 1/60 s fill the limit of 0.05 s, so the fourth Step returns false, and a
    // further call does so again.
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(driver.Step(0.0f));
    // The screenshot asked for was not taken by the end, which alone makes the exit code 1.
    EXPECT_EQ(driver.Finish(), 1);
    EXPECT_FALSE(driver.Ok());
}

}  // namespace
}  // namespace app
