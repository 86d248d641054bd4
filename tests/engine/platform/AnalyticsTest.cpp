/*
 * Sends game events through the analytics sinks and checks what they keep, whom they tell and what
 * they write. The recorder is compared event by event, the process-wide current sink is swapped
 * and reset, and the JSON lines sink is judged by the bytes in its queue file, including a full
 * queue and one that cannot be written. The clock is fixed for every test, because each event
 * carries a time and the comparisons are exact.
 */
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/RecordingAnalytics.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using Kind = AnalyticsEvent::Kind;

// The clock, the current sink and the listener on the default sink outlive a test, so they are put
// back after each one.
class PlatformAnalytics : public testing::Test {
protected:
    void SetUp() override { Clock::SetFixed(1700000000); }
    void TearDown() override {
        Clock::SetFixed(std::nullopt);
        // Has to come before the next line: only after the reset does Current() give the default
        // sink, whose listener must go. That listener refers to a local of the test and would
        // otherwise be left dangling.
        Analytics::SetCurrent(nullptr);
        Analytics::Current().onEvent = nullptr;
    }
};

TEST_F(PlatformAnalytics, RecorderKeepsEveryCallAndTellsTheListener) {
    RecordingAnalytics recorder;
    std::vector<AnalyticsEvent> heard;
    recorder.onEvent = [&](const AnalyticsEvent& event) { heard.push_back(event); };
    recorder.GameStarted("1");
    recorder.GameFinished(false, 0, "1");
    recorder.GameFinished(true, 100, "4");
    // A start event names neither completed nor score, so those two must have kept their default
    // values.
    const std::vector<AnalyticsEvent> expected{
        {.kind = Kind::GameStarted, .level = "1", .time = 1700000000},
        {.kind = Kind::GameFinished,
         .level = "1",
         .completed = false,
         .score = 0,
         .time = 1700000000},
        {.kind = Kind::GameFinished,
         .level = "4",
         .completed = true,
         .score = 100,
         .time = 1700000000},
    };
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(heard, expected);
}

TEST_F(PlatformAnalytics, CurrentIsSilentUntilSetAndSilentAgainAfterReset) {
    std::vector<AnalyticsEvent> heard;
    // Set on the default sink, which stores nothing but still calls its listener. This is how the
    // test can see calls that reach it.
    Analytics::Current().onEvent = [&](const AnalyticsEvent& event) { heard.push_back(event); };
    Analytics::Current().GameStarted("2");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].level, "2");

    RecordingAnalytics recorder;
    Analytics::SetCurrent(&recorder);
    Analytics::Current().GameFinished(true, 3, "2");
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(heard.size(), 1u);  // the recorder has its own listener

    Analytics::SetCurrent(nullptr);
    Analytics::Current().GameStarted("3");
    EXPECT_EQ(recorder.events.size(), 1u);
    // The listener set before the swap is still there: the default sink heard levels 2 and 3 but
    // not the finish that went to the recorder.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PlatformAnalytics, QueueGetsOneJsonObjectPerLine) {
    test::TempDirectory dir;
    JsonLinesAnalytics analytics(dir.Path());
    analytics.GameStarted("1");
    analytics.GameFinished(true, 100, "4");
    analytics.GameFinished(false, -2, "lvl \"x\"");
    analytics.GameStarted("a\\b\tc\x01");        // escaped as the JSON writer does
    analytics.GameStarted("\xc3\xa9t\xc3\xa9");  // not ASCII: checked UTF-8, kept as it is
    // Compares the whole file, so key order, escapes and the newline after the last event all
    // count. In the raw strings a backslash is a real character of the file, while the last line
    // is an ordinary literal because its \xc3\xa9 must become bytes.
    EXPECT_EQ(
        test::ReadFile(dir / "analytics-queue.jsonl"),
        R"({"event":"game_started","level":"1","time":1700000000})"
        "\n"
        R"({"event":"game_finished","completed":true,"score":100,"level":"4","time":1700000000})"
        "\n"
        R"({"event":"game_finished","completed":false,"score":-2,"level":"lvl \"x\"","time":1700000000})"
        "\n"
        R"({"event":"game_started","level":"a\\b\tc\u0001","time":1700000000})"
        "\n"
        "{\"event\":\"game_started\",\"level\":\"\xc3\xa9t\xc3\xa9\",\"time\":1700000000}\n");
}

// A queue no sender empties: the newest events are kept, whole lines only, and the drop is told
// once however often it happens.
TEST_F(PlatformAnalytics, AFullQueueDropsItsOldestEventsAndSaysSoOnce) {
    test::TempDirectory dir;
    std::string old;
    // Stops at the first size above the limit, so the very next event has to trigger a drop.
    for (int i = 0; old.size() <= JsonLinesAnalytics::kMaxQueueBytes; ++i)
        old += "{\"old\":" + std::to_string(i) + "}\n";
    test::WriteFile(dir / "analytics-queue.jsonl", old);
    JsonLinesAnalytics analytics(dir.Path());
    LogCapture log;
    analytics.GameStarted("1");
    std::string queue = test::ReadFile(dir / "analytics-queue.jsonl");
    // A drop leaves at most about half the limit. The spare 100 bytes make room for the new event,
    // which takes 55 with its newline.
    EXPECT_LE(queue.size(), JsonLinesAnalytics::kMaxQueueBytes / 2 + 100);
    // rfind from position 0 tests for a prefix: the cut must fall between lines, so what is left
    // begins with a complete old event.
    EXPECT_EQ(queue.rfind("{\"old\":", 0), 0u) << queue.substr(0, 40);
    EXPECT_EQ(queue.substr(queue.size() - 55),
              R"({"event":"game_started","level":"1","time":1700000000})"
              "\n");
    // The file grows with each event, so it can become smaller than it was after the first drop
    // only through a second one.
    while (test::ReadFile(dir / "analytics-queue.jsonl").size() >= queue.size())
        analytics.GameFinished(true, 10, "2");  // fills up and drops again
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) {
                                return line.find("oldest events are dropped") != std::string::npos;
                            }),
              1);
}

TEST_F(PlatformAnalytics, UnwritableQueueLogsAndGoesOn) {
    test::TempDirectory dir;
    test::WriteFile(dir / "blocker", "");
    // The queue's folder is given as a path that is a regular file, so the queue file cannot be
    // opened.
    JsonLinesAnalytics analytics(dir / "blocker");
    std::vector<AnalyticsEvent> heard;
    analytics.onEvent = [&](const AnalyticsEvent& event) { heard.push_back(event); };
    LogCapture log;
    analytics.GameStarted("1");
    EXPECT_TRUE(log.Contains("error: cannot write analytics event to " +
                             (dir / "blocker" / "analytics-queue.jsonl").string()));
    // The listener is told even though the write failed.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace engine
