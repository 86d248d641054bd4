/*
 * Checks how log lines reach captures, listeners and the console. Listeners and the verbose switch
 * are shared by the whole process, so each test removes or resets what it set. Two tests change
 * the listener list while a line is being delivered, to pin who hears which line.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

TEST(PlatformLog, CaptureSeesLinesWrittenWhileItLives) {
    Log::Write("before");
    std::vector<std::string> captured;
    {
        LogCapture capture;
        Log::Write("Load UI");
        Log::Error("cannot save settings");
        captured = capture.lines;
        // Contains matches part of a line: "save set" lies within "cannot save settings".
        EXPECT_TRUE(capture.Contains("save set"));
        EXPECT_FALSE(capture.Contains("before"));
    }
    Log::Write("after");
    EXPECT_EQ(captured, (std::vector<std::string>{"Load UI", "error: cannot save settings"}));
}

TEST(PlatformLog, ListenersRunInOrderAndMayRemoveThemselves) {
    std::vector<std::string> calls;
    int selfRemoving = 0;
    const int first = Log::AddListener([&](std::string_view line) {
        calls.push_back("first " + std::string(line));
        // The id is captured by reference because it is known only once AddListener has returned.
        // Removing the running listener must not make the next one miss the current line, so
        // "second a" is still expected.
        Log::RemoveListener(selfRemoving);
    });
    selfRemoving = first;
    const int second = Log::AddListener(
        [&](std::string_view line) { calls.push_back("second " + std::string(line)); });
    Log::Write("a");
    Log::Write("b");
    Log::RemoveListener(second);
    Log::Write("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a", "second b"}));
}

TEST(PlatformLog, AListenerAddedOrLoggingWhileALineIsWrittenHearsTheNextLines) {
    std::vector<std::string> calls;
    int late = 0;
    const int first = Log::AddListener([&](std::string_view line) {
        calls.push_back("first " + std::string(line));
        // Only "a" triggers this, so the nested write does not recurse again. The new listener
        // hears neither "a", which was already being delivered, nor "nested", written before that
        // delivery ended; its first line is "b".
        if (line == "a") {
            late = Log::AddListener(
                [&](std::string_view heard) { calls.push_back("late " + std::string(heard)); });
            Log::Write("nested");
        }
    });
    Log::Write("a");
    Log::Write("b");
    Log::RemoveListener(first);
    Log::RemoveListener(late);
    Log::Write("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "first nested", "first b", "late b"}));
}

TEST(PlatformLog, TheConsoleShowsErrorsAndOnlyVerboseShowsTheRest) {
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::Write("quiet");
    Log::Error("broken level");
    const std::string quietConsole = testing::internal::GetCapturedStderr();
    Log::SetVerbose(true);
    testing::internal::CaptureStderr();
    Log::Write("loud");
    const std::string verboseConsole = testing::internal::GetCapturedStderr();
    // Reset before the checks, so later tests start with a quiet console whatever the outcome.
    Log::SetVerbose(false);
    EXPECT_EQ(quietConsole, "error: broken level\n");
    EXPECT_EQ(verboseConsole, "loud\n");
    // The capture gets all three lines, whether or not the console showed them.
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"quiet", "error: broken level", "loud"}));
}

}  // namespace
}  // namespace engine
