/*
 * Captures what a one-second run prints and compares it with and without the verbose flag. Log
 * lines belong on standard error and the closing account on standard output, so the two are
 * captured apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/AutomationRun.h"

namespace app {
namespace {

struct Console {
    std::string out, err;
};

// Appends its own time limit and trace to the caller's arguments, so each run ends by itself after
// 1 s, which the account prints as 1.00.
Console PlayFirstSeconds(std::vector<std::string> extra) {
    test::AutomationRun run;
    extra.insert(extra.end(), {"--max-seconds", "1", "--trace", run.TracePath()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run(PD_CONTENT_DIR, extra), 0);
    Console console;
    // Fetching the text also ends the capture, so both streams are back to normal when this
    // returns.
    console.err = testing::internal::GetCapturedStderr();
    console.out = testing::internal::GetCapturedStdout();
    // The trace hears every line whatever the console shows.
    EXPECT_NE(run.Trace().find("\"line\":\"Load UI\""), std::string::npos);
    return console;
}

TEST(AppConsole, QuietUnlessVerboseButTheAccountAlwaysPrints) {
    const Console quiet = PlayFirstSeconds({});
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(quiet.out.find("played 1.00 s"), std::string::npos) << quiet.out;

    const Console verbose = PlayFirstSeconds({"--verbose"});
    EXPECT_NE(verbose.err.find("Load UI\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.out.find("played 1.00 s"), std::string::npos) << verbose.out;
}

TEST(AppConsole, ErrorsPrintWithoutVerbose) {
    test::AutomationRun run;
    testing::internal::CaptureStderr();
    // The content folder does not exist, so the run has to fail, and say so without being asked
    // for detail.
    EXPECT_NE(run.Run(PD_FIXTURES_DIR "/no-such-content", {"--max-seconds", "1"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: "), std::string::npos);
}

}  // namespace
}  // namespace app
