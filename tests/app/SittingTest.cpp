/*
 * Plays levels through the automation options and judges them by exit code, trace and logged
 * errors. One test checks that a level played earlier in a run doesn't change the next one; the
 * other checks that a bad level list ends the run before play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/LevelTries.h"
#include "app/automation/PlayScript.h"
#include "engine/platform/Log.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

const std::string kContent = PD_CONTENT_DIR;

// Level2 after Level3 in one run, each by its own script, against Level2 alone: the same try,
// line for line from LevelStarted, objects' detail included.
TEST(Sitting, ALevelAfterAnotherInOneRunPlaysAsItDoesAlone) {
    test::AutomationRun sitting, alone;
    ASSERT_EQ(sitting.Run(kContent, {"--play-levels", "Level3,Level2", "--trace",
                                     sitting.TracePath(), "--trace-detail", "objects"}),
              0);
    ASSERT_EQ(
        alone.Run(kContent, {"--level", "Level2", "--script", LevelScriptPath(kContent, "Level2"),
                             "--trace", alone.TracePath(), "--trace-detail", "objects"}),
        0);
    const std::vector<LevelTry> tries = LevelTries(sitting.TraceLines());
    // The lines below index both tries, so a wrong count has to stop the test here.
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[0].level, "Level3");
    EXPECT_EQ(tries[1].level, "Level2");
    EXPECT_NE(tries[0].lines.back().find("LevelCompleted"), std::string::npos);
    EXPECT_EQ(FirstDifference(tries[1], LevelTries(alone.TraceLines()).front()), "");
}

TEST(Sitting, ALevelWithoutAScriptIsRefusedBeforeAnythingPlays) {
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](std::string_view line) {
        if (line.starts_with("error: ")) errors.emplace_back(line);
    });
    test::AutomationRun run;
    // Level2 comes first in the list, so a trace without LevelStarted shows that the whole list is
    // checked before its first level plays.
    EXPECT_EQ(run.Run(kContent, {"--play-levels", "Level2,Level99", "--trace", run.TracePath()}),
              2);
    // The listener holds errors by reference; it is removed before the first ASSERT, which could
    // return early and leave it registered.
    engine::Log::RemoveListener(listener);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(LevelScriptPath(kContent, "Level99")), std::string::npos)
        << errors.front();
    EXPECT_EQ(run.Trace().find("LevelStarted"), std::string::npos);
}

}  // namespace
}  // namespace app
