#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/automation/Digest.h"
#include "tests/CaseName.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(PD_SOURCE_DIR) / "tests/replays";
const fs::path kGolden = fs::path(PD_SOURCE_DIR) / "tests/golden/replays";

std::vector<std::string> Recordings() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kReplays))
        if (entry.path().extension() == ".jsonl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A person's sittings, played through the window, replayed headless against the current content:
// their traces are pinned as the levels' are. A retuned level may now end otherwise for the same
// input: that is a new pin, and the trace says where the replay first left the recording.
class PinnedReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(PinnedReplay, MatchesTheGoldenHashes) {
    test::AutomationRun run;
    const std::string recording = (kReplays / (GetParam() + ".jsonl")).string();
    EXPECT_EQ(run.RunOwn(PD_CONTENT_DIR, {"--headless", "--replay", recording, "--replay-anyway",
                                          "--trace", run.TracePath()}),
              0);
    const std::string trace = run.Trace();
    engine::test::WriteFile(fs::path(::testing::TempDir()) / ("replayed-" + GetParam() + ".jsonl"),
                            trace);
    const auto lines = run.TraceLines();
    ASSERT_FALSE(lines.empty());
    Digest digest;
    digest.Add(trace);
    const std::string now = "trace " + digest.Hex() + "\ntransforms " +
                            lines.back().value("transforms", std::string()) + "\n";
    const fs::path golden = kGolden / (GetParam() + ".txt");
    if (std::getenv("PD_REBASELINE_TRACES")) {
        fs::create_directories(kGolden);
        engine::test::WriteFile(golden, now);
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << GetParam() << " has no pinned trace yet: "
                                    << "bash scripts/rebaseline-traces.sh";
    EXPECT_EQ(engine::test::ReadFile(golden), now)
        << GetParam()
        << " replays differently from its pinned trace (this run's trace: " << ::testing::TempDir()
        << "replayed-" << GetParam() << ".jsonl).\n"
        << "If the change of behaviour is meant: bash scripts/rebaseline-traces.sh";
}

INSTANTIATE_TEST_SUITE_P(Recorded, PinnedReplay, ::testing::ValuesIn(Recordings()),
                         cases::NamedBy([](const std::string& name) { return name; }));

}  // namespace
}  // namespace app
