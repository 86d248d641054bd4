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

TEST(PlatformLog, MutedStderrStillReachesListeners) {
    LogCapture capture;
    Log::SetEchoToStderr(false);
    testing::internal::CaptureStderr();
    Log::Write("quiet");
    const std::string stderrText = testing::internal::GetCapturedStderr();
    Log::SetEchoToStderr(true);
    testing::internal::CaptureStderr();
    Log::Write("loud");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"quiet", "loud"}));
}

}  // namespace
}  // namespace engine
