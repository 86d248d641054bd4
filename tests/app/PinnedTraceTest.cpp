#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/automation/Digest.h"
#include "app/levels/LevelList.h"
#include "engine/Engine.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(PD_SOURCE_DIR) / "tests/golden/traces";

// The level list the game plays, from content, so that a new level is pinned too.
std::vector<std::string> ShippedLevels() {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    return ReadLevelList(engine.GetContent()).ValueOr({}).levels;
}

const char* const kRebaseline =
    "If the change of behaviour is meant, re-pin every level with\n"
    "    bash scripts/rebaseline-traces.sh\n"
    "and commit tests/golden/traces with the change.";

struct Pin {
    std::string trace;       // digest of the trace's bytes
    std::string transforms;  // digest of every object's final transform
    std::string Text() const { return "trace " + trace + "\ntransforms " + transforms + "\n"; }
};

// Each shipped level played from launch by its own script, at seed 1 and 1/60 s frames, as a fresh
// process would: its trace and final transforms are pinned.
class PinnedTrace : public ::testing::TestWithParam<std::string> {
protected:
    Pin Play() {
        const std::string script = std::string(PD_CONTENT_DIR) + "/scripts/" + GetParam() + ".json";
        EXPECT_EQ(run.Run(PD_CONTENT_DIR,
                          {"--level", GetParam(), "--script", script, "--trace", run.TracePath(),
                           "--seed", "1", "--frame-time", "0.0166666675"}),
                  0);
        const std::string trace = run.Trace();
        // Kept, so that a changed trace can be read against the last good one.
        engine::test::WriteFile(
            fs::path(::testing::TempDir()) / ("pinned-" + GetParam() + ".jsonl"), trace);
        Digest digest;
        digest.Add(trace);
        const auto lines = run.TraceLines();
        const std::string transforms =
            lines.empty() ? "" : lines.back().value("transforms", std::string());
        return Pin{digest.Hex(), transforms};
    }

    test::AutomationRun run;
};

TEST_P(PinnedTrace, MatchesTheGoldenHashes) {
    const Pin now = Play();
    ASSERT_FALSE(now.transforms.empty()) << "the trace ends without a transform digest";
    const fs::path golden = kGolden / (GetParam() + ".txt");
    if (std::getenv("PD_REBASELINE_TRACES")) {
        fs::create_directories(kGolden);
        engine::test::WriteFile(golden, now.Text());
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << GetParam() << " has no pinned trace yet.\n" << kRebaseline;
    const std::string pinned = engine::test::ReadFile(golden);
    EXPECT_EQ(pinned, now.Text()) << GetParam() << " plays differently from its pinned trace"
                                  << " (this run's trace: " << ::testing::TempDir() << "pinned-"
                                  << GetParam() << ".jsonl).\n"
                                  << kRebaseline;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PinnedTrace, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param; });

TEST(PinnedTraceFiles, EachPinsAListedLevel) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty()) << "no level list in the content";
    for (const auto& entry : fs::directory_iterator(kGolden)) {
        const std::string level = entry.path().stem().string();
        EXPECT_NE(std::find(levels.begin(), levels.end(), level), levels.end())
            << entry.path() << " pins a level that is not in the list.\n"
            << kRebaseline;
    }
}

}  // namespace
}  // namespace app
