/*
 * Plays the game headless from JSON scripts and judges each run by its exit code and by the trace
 * it leaves. A test writes its script into the temporary folder of an AutomationRun, passes the
 * options to Run, then reads the trace back line by line as JSON. The failure cases share one
 * parameterised test that looks for the expected text in the trace's last line.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "tests/CaseName.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using test::AutomationRun;

const std::string kFlow = PD_FIXTURES_DIR "/flow";

TEST(Automation, TraceStampsEveryLineAndEndsWithTheState) {
    AutomationRun run;
    const std::string script = run.Script(R"({"steps": [
        {"do": "waitUntil", "log": "Load UI", "timeout": 1},
        {"do": "wait", "seconds": 0.5},
        {"do": "quit"}]})");
    ASSERT_EQ(run.Run(kFlow, {"--script", script, "--trace", run.TracePath()}), 0);
    const auto lines = run.TraceLines();
    // The scene line, the flush and the end line make three; fewer would also make the size() - 2
    // index below meaningless.
    ASSERT_GE(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("t") && line.contains("frame") && line.contains("type")) << line;
    }
    EXPECT_EQ(lines.front()["type"], "sceneLoaded");
    EXPECT_EQ(lines.front()["scene"], "L0");
    // The quit hook saves the progress: its flush comes before the end line.
    const auto& flush = lines[lines.size() - 2];
    EXPECT_EQ(flush["type"], "settingsFlush");
    EXPECT_EQ(flush["values"]["currentLevelIndex"], 0);
    EXPECT_EQ(lines.back()["type"], "end");
    EXPECT_EQ(lines.back()["levelState"], "LevelIdle");
    EXPECT_FALSE(lines.back().contains("error"));
    // The half second of waiting plus one frame of 1/30 s gives about 0.533. The tolerance of 0.02
    // is less than a frame, so one frame more or less fails.
    EXPECT_NEAR(lines.back()["t"].get<double>(), 0.5 + 1.0 / 30, 0.02);
}

struct FailingRun {
    // The error is only a part of the expected message, and it also names the case.
    const char* script;
    const char* error;
};

class AutomationFailures : public ::testing::TestWithParam<FailingRun> {};

TEST_P(AutomationFailures, EndTheRunWithTheStepAndANonZeroExit) {
    AutomationRun run;
    const std::string script = run.Script(GetParam().script);
    EXPECT_NE(run.Run(kFlow, {"--script", script, "--trace", run.TracePath()}), 0);
    const auto lines = run.TraceLines();
    ASSERT_FALSE(lines.empty());
    // The default makes a run that ended without an error fail the search below instead of
    // throwing on the missing key.
    const std::string error = lines.back().value("error", "");
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// CaseName turns each error text into the test's name: "an active object 'Nowhere/Thing'" becomes
// an_active_object_Nowhere_Thing. The texts must stay distinct after that, since googletest
// refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutomationFailures,
    ::testing::Values(
        FailingRun{R"({"steps": [{"do": "tap", "object": "NoSuchButton"}]})",
                   "step 1 (tap): no object 'NoSuchButton' in the loaded scenes"},
        FailingRun{
            R"({"steps": [{"do": "wait", "seconds": 0.1},
                                 {"do": "waitUntil", "levelState": "LevelCompleted", "timeout": 0.5}]})",
            "step 2 (waitUntil): timed out after 0.5 s waiting for level state LevelCompleted"},
        FailingRun{R"({"steps": [{"do": "waitUntil", "object": "Nowhere/Thing", "timeout": 0.2}]})",
                   "an active object 'Nowhere/Thing'"},
        FailingRun{R"({"steps": [{"do": "loadLevel", "level": "Nowhere"}]})",
                   "step 1 (loadLevel): no level 'Nowhere' in the level list"}),
    cases::NamedBy([](const FailingRun& c) { return std::string(c.error); }));

TEST(Automation, RefusesABadScriptOrAnUnwritableTraceBeforeItStarts) {
    AutomationRun run;
    const std::string script = run.Script(R"({"steps": [{"do": "fly"}]})");
    // The exit codes tell the two refusals apart: 2 for a script with an unknown step, 1 for a
    // trace whose folder does not exist.
    EXPECT_EQ(run.Run(kFlow, {"--script", script}), 2);
    EXPECT_EQ(run.Run(kFlow, {"--trace", (run.folder / "missing" / "trace.jsonl").string()}), 1);
    // Neither run may get as far as creating the save.
    EXPECT_FALSE(std::filesystem::exists(run.folder / "data" / "progress.db"));
}

// A damaged save is reported while the services start, before the engine
// and its first frame: that line, and every later one, is in the trace.
TEST(Automation, EveryLogLineFromTheFirstIsInTheTrace) {
    AutomationRun run;
    std::filesystem::create_directories(run.folder / "data");
    engine::test::WriteFile(run.folder / "data" / "progress.db", "not a database at all");
    // The capture has to exist before the run, or it would miss the lines written at startup that
    // the trace is compared with.
    engine::LogCapture log;
    ASSERT_EQ(run.Run(kFlow, {"--max-seconds", "0.2", "--trace", run.TracePath()}), 0);
    std::vector<std::string> traced;
    for (const auto& line : run.TraceLines())
        if (line["type"] == "log") traced.push_back(line["line"]);
    EXPECT_EQ(traced, log.lines);
    ASSERT_FALSE(traced.empty());
    EXPECT_NE(traced.front().find("is damaged"), std::string::npos) << traced.front();
}

TEST(Automation, TheSameRunWritesTheSameTrace) {
    // A whole race, won by the first level's own script.
    const std::string script = PD_CONTENT_DIR "/scripts/Level1.json";
    // Two runs have two data folders, so the second does not start from the progress the first one
    // saved.
    AutomationRun first, second;
    for (AutomationRun* run : {&first, &second})
        ASSERT_EQ(run->Run(PD_CONTENT_DIR,
                           {"--script", script, "--trace", run->TracePath(), "--seed", "7"}),
                  0);
    // Two runs that stalled in the same way would also match, so the win is checked first.
    EXPECT_NE(first.Trace().find("\"state\":\"LevelCompleted\""), std::string::npos);
    EXPECT_EQ(first.Trace(), second.Trace());
}

}  // namespace
}  // namespace app
