#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/AutomationRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kSitting = fs::path(PD_SOURCE_DIR) / "tests/replays/mouse-loss-replay-win.jsonl";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The same start (level, seed, save) played again gives the same trace, byte for byte.
TEST(Replay, OfARecordedRunWritesTheSameTrace) {
    test::AutomationRun run;
    const std::string recording = (run.folder / "run.jsonl").string();
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--level", "Level3", "--seed", "7", "--max-seconds", "4",
                                       "--record", recording, "--trace", run.TracePath()}),
              0);
    const std::string recorded = run.Trace();
    ASSERT_EQ(run.RunOwn(PD_CONTENT_DIR,
                         {"--headless", "--replay", recording, "--trace", run.TracePath()}),
              0);
    EXPECT_EQ(run.Trace(), recorded);
}

// The committed sitting recorded again by this build on this content, so that its digests hold
// whatever has changed since it was played.
std::string ThisBuildsSitting(test::AutomationRun& run) {
    const std::string again = (run.folder / "again.jsonl").string();
    EXPECT_EQ(
        run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", kSitting.string(), "--replay-anyway",
                                    "--record", again, "--trace", run.TracePath()}),
        0);
    return again;
}

// A trace without the line that tells where a replay first left its recording.
std::string WithoutDifference(const std::string& trace) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(trace))
        if (line.find("the replay differs from the recording") == std::string::npos)
            kept.push_back(line);
    return Joined(kept);
}

TEST(Replay, OfASittingRecordedAgainHoldsToEveryDigest) {
    test::AutomationRun run;
    const std::string again = ThisBuildsSitting(run);
    // The committed sitting may have left a retuned level; the one recorded again never does.
    const std::string first = WithoutDifference(run.Trace());
    ASSERT_EQ(
        run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", again, "--trace", run.TracePath()}),
        0);
    EXPECT_EQ(run.Trace(), first);
}

// A recording edited after its start (the first click, on Play, one frame earlier) replays up
// to the next digest, and stops there naming the recording's line, the frame and the input.
TEST(Replay, StopsWhereTheGameFirstDiffers) {
    test::AutomationRun run;
    std::vector<std::string> lines = Lines(engine::test::ReadFile(ThisBuildsSitting(run)));
    size_t click = 0;
    while (lines[click].find("\"md\"") == std::string::npos) ++click;
    size_t earlier = click - 1;
    while (!lines[earlier].starts_with("{\"dt\"")) --earlier;
    const size_t events = lines[click].find("\"dt\"");
    lines[earlier].insert(1, lines[click].substr(1, events - 1));
    lines[click].erase(1, events - 1);
    size_t digest = click;
    while (lines[digest].find("\"digest\"") == std::string::npos) ++digest;
    const std::string recording = (run.folder / "edited.jsonl").string();
    engine::test::WriteFile(recording, Joined(lines));

    EXPECT_EQ(run.RunOwn(PD_CONTENT_DIR,
                         {"--headless", "--replay", recording, "--trace", run.TracePath()}),
              1);
    const nlohmann::json end = run.TraceLines().back();
    const std::string error = end.value("error", "");
    EXPECT_NE(error.find("edited.jsonl:" + std::to_string(digest + 1) +
                         ": the replay differs from the recording in "),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("the last input fed before it is on line " + std::to_string(earlier + 1)),
              std::string::npos)
        << error;
    EXPECT_EQ(end["levelState"], "LevelStarted") << "stopped in the race it began";
}

// An edited recording, without the digests the edit breaks, replayed and recorded again; the
// text recorded again.
std::string ReplayedEdit(test::AutomationRun& run, const std::string& recording,
                         const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.find("\"digest\"") == std::string::npos) kept.push_back(line);
    engine::test::WriteFile(recording, Joined(kept));
    const std::string again = (run.folder / "again.jsonl").string();
    EXPECT_EQ(run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", recording, "--record", again,
                                          "--trace", run.TracePath()}),
              0);
    return engine::test::ReadFile(again);
}

// A gamepad's sticks are replayed on a pad of the replay's own, and recorded again from there.
TEST(Replay, HoldsTheRecordedGamepadSticks) {
    test::AutomationRun run;
    const std::string recording = (run.folder / "run.jsonl").string();
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--level", "Level2", "--max-seconds", "8", "--record",
                                       recording, "--trace", run.TracePath()}),
              0);
    const std::string still = run.TraceLines().back().value("transforms", "");
    std::vector<std::string> lines = Lines(engine::test::ReadFile(recording));
    lines[300] = "{\"in\":[[\"pad\",-0.5,0,0,0]]," + lines[300].substr(1);
    const std::string again = ReplayedEdit(run, recording, lines);
    EXPECT_NE(run.TraceLines().back().value("transforms", ""), still) << "the stick moved nothing";
    EXPECT_NE(again.find("[\"pad\",-0.5,0,0,0]"), std::string::npos);
}

// A sitting on a notched phone replays in the safe area it was played in: mid-race, a click on
// the pause button where the insets put it (on the road without them) freezes the race again.
TEST(Replay, KeepsTheRecordedSafeArea) {
    test::AutomationRun run;
    const std::string recording = (run.folder / "run.jsonl").string();
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--level", "Level1", "--max-seconds", "3", "--safe-area",
                                       "600,0,0,0", "--record", recording}),
              0);
    std::vector<std::string> lines = Lines(engine::test::ReadFile(recording));
    const auto click = [&lines](size_t line, const char* at) {
        lines[line] = std::string("{\"in\":[[\"md\",") + at + "],[\"mu\"," + at + "]]," +
                      lines[line].substr(1);
    };
    click(40, "540,1600");  // a click anywhere starts the race
    click(120, "59,666");   // the pause button, 600 pixels down
    const std::string again = ReplayedEdit(run, recording, lines);
    const nlohmann::json end = run.TraceLines().back();
    EXPECT_EQ(end.value("levelState", ""), "LevelStarted");
    EXPECT_LT(end.value("t", 0.0), 2.5) << "the game time went on: the race never paused";
    EXPECT_NE(again.find("[\"safe\",600,0,0,0]"), std::string::npos);
}

struct Doubt {
    const char* about;
    std::string from, to;  // the header's text, and what it is edited to
    const char* told;
};

// A recording from another build, on other content or cut short is told on the console and not
// replayed, unless asked: then it plays on past each difference to its end.
TEST(Replay, FromAnotherBuildOrContentOrCutShortIsReplayedOnlyWhenAsked) {
    test::AutomationRun own;
    const std::string text = engine::test::ReadFile(ThisBuildsSitting(own));
    const std::string header = text.substr(0, text.find('\n'));
    const std::string build = nlohmann::json::parse(header)["build"];
    const std::string content = nlohmann::json::parse(header)["content"];
    const std::vector<Doubt> doubts{
        {"another build", "\"build\":\"" + build + "\"", "\"build\":\"0000\"",
         "recorded by build 0000"},
        {"other content", "\"content\":\"" + content + "\"", "\"content\":\"0123\"",
         "recorded on other content (digest 0123"},
        {"cut short", "{\"end\":true}\n", "", "the recording stops without its end line"}};
    for (const Doubt& doubt : doubts) {
        test::AutomationRun run;
        std::string edited = text;
        edited.replace(edited.find(doubt.from), doubt.from.size(), doubt.to);
        const std::string recording = (run.folder / "doubt.jsonl").string();
        engine::test::WriteFile(recording, edited);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", recording}), 2)
            << doubt.about;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(doubt.told), std::string::npos)
            << doubt.about;
        EXPECT_EQ(
            run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", recording, "--replay-anyway"}), 0)
            << doubt.about;
    }
}

// However it goes, a replay plays on a folder of its own, never the player's saves.
TEST(Replay, NeverTouchesThePlayersOwnSave) {
    test::AutomationRun run;
    const char* const before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", (run.folder / "home").c_str(), 1);
    const int code = run.RunOwn(PD_CONTENT_DIR,
                                {"--headless", "--replay", kSitting.string(), "--replay-anyway"});
    before ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(run.folder / "home")) << "the replay wrote to the player's folder";
}

std::vector<std::string> LevelStates(const test::AutomationRun& run) {
    std::vector<std::string> states;
    for (const nlohmann::json& line : run.TraceLines())
        if (line["type"] == "levelState") states.push_back(line["state"]);
    return states;
}

// The play script made from a person's sitting plays the race as the sitting did (Level1 lost,
// replayed, won, when it was recorded).
TEST(Replay, ToAScriptThatPlaysTheSittingAgain) {
    test::AutomationRun run;
    const std::string script = (run.folder / "sitting.json").string();
    ASSERT_EQ(run.RunOwn(PD_CONTENT_DIR, {"--replay", kSitting.string(), "--to-script", script}),
              0);
    const nlohmann::json steps = nlohmann::json::parse(engine::test::ReadFile(script))["steps"];
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[1]["do"], "tap");
    EXPECT_EQ(steps.back()["do"], "quit");
    ASSERT_EQ(run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", kSitting.string(),
                                          "--replay-anyway", "--trace", run.TracePath()}),
              0);
    const std::vector<std::string> replayed = LevelStates(run);
    ASSERT_EQ(run.Run(PD_CONTENT_DIR,
                      {"--level", "Level1", "--script", script, "--trace", run.TracePath()}),
              0);
    EXPECT_EQ(LevelStates(run), replayed);
    EXPECT_EQ(replayed.size(), 5u) << "the sitting no longer loses once and wins";
}

}  // namespace
}  // namespace app
