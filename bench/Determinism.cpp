// Every shipped level played fresh and after every other level in one sitting (one engine, no
// reset between the two), each try compared with the fresh one line for line from its
// LevelStarted: prints the first different line of each pair that differs, and the count (the
// goal is none). With --traces it compares the browser's pages instead, as
// bench/determinism-web.sh writes them: DIR/LEVEL.after.OTHER.jsonl against DIR/LEVEL.jsonl. The
// browser against the desktop is scripts/test-web.sh's whole-trace check.
//
//     build/bench/bench_Determinism [LEVEL ...]
//     build/bench/bench_Determinism --traces DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/automation/LevelTries.h"
#include "app/automation/ObjectTrace.h"
#include "app/automation/PlayScript.h"
#include "app/automation/ScreenLocator.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/TraceWriter.h"
#include "app/levels/LevelList.h"
#include "engine/core/StaticState.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Random.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/GameTestContext.h"

namespace {

using app::LevelTry;

// A trace file's tries; none when it cannot be read or a line is no JSON.
std::vector<LevelTry> ReadTries(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) return {};
        lines.push_back(std::move(parsed));
    }
    return app::LevelTries(lines);
}

constexpr float kFrame = 1.0f / 60.0f;

// A process's worth of play: each level in turn, loaded as the game loads it from saved progress
// and played by its own script to its end (a sitting script). The trace's tries, in order.
std::vector<LevelTry> Sitting(const std::vector<std::string>& levels, const std::string& content) {
    engine::StaticState::ResetAll();
    engine::test::TempDirectory folder;
    game::testing::GameTestContext context(content);
    engine::Engine& engine = context.Engine();
    engine::LinkOpener::Current().SetHeadless(true);
    game::GameManager::ApplyContentSettings(engine.GetContent().Settings());
    engine::Random::SetGlobalSeed(1);
    const std::string tracePath = (folder / "trace.jsonl").string();
    {
        app::TraceWriter trace;
        if (!trace.Open(tracePath)) return {};
        trace.Attach(engine);
        app::ObjectTrace objects(engine, trace);
        engine::Result<app::PlayScript> sitting = app::SittingScript(content, levels);
        if (!sitting) return {};
        app::ScriptRunner runner(std::move(*sitting), engine, app::LocateOnScreen);
        while (runner.BeforeFrame() == app::ScriptRunner::Status::Running) {
            engine.Frame(kFrame);
            objects.AfterFrame();
        }
    }
    return ReadTries(tracePath);
}

// Counts the pair, and prints it when its last try is not the fresh one's.
struct Tally {
    int pairs = 0, differing = 0;
    void Compare(const std::string& level, const std::string& before,
                 const std::vector<LevelTry>& sitting, const std::vector<LevelTry>& fresh) {
        ++pairs;
        const std::string difference = sitting.empty() || fresh.empty()
                                           ? "cannot be played"
                                           : app::FirstDifference(sitting.back(), fresh.back());
        if (difference.empty()) return;
        ++differing;
        std::printf("%s after %s: %s\n", level.c_str(), before.c_str(), difference.c_str());
    }
    int Finish() const {
        std::printf("determinism: %d of %d pairs differ from the level played fresh\n", differing,
                    pairs);
        return differing == 0 && pairs > 0 ? 0 : 1;
    }
};

// The browser's pages: each LEVEL.after.OTHER.jsonl of the folder against LEVEL.jsonl.
int CompareTraces(const std::filesystem::path& folder) {
    Tally tally;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        const size_t after = name.find(".after.");
        if (after == std::string::npos || !name.ends_with(".jsonl")) continue;
        const std::string level = name.substr(0, after);
        const std::string before =
            name.substr(after + 7, name.size() - after - 7 - std::string(".jsonl").size());
        tally.Compare(level, before, ReadTries(file), ReadTries(folder / (level + ".jsonl")));
    }
    return tally.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string content = PD_CONTENT_DIR;
    std::vector<std::string> levels(argv + 1, argv + argc);
    if (levels.size() == 2 && levels[0] == "--traces") return CompareTraces(levels[1]);
    if (levels.empty()) {
        engine::Engine engine(engine::EngineOptions{content, true});
        levels = app::ReadLevelList(engine.GetContent()).ValueOr({}).levels;
    }
    Tally tally;
    for (const std::string& level : levels) {
        const std::vector<LevelTry> fresh = Sitting({level}, content);
        for (const std::string& before : levels)
            if (before != level)
                tally.Compare(level, before, Sitting({before, level}, content), fresh);
        std::printf("%s: %zu lines from LevelStarted, played after each other level\n",
                    level.c_str(), fresh.empty() ? size_t(0) : fresh.back().lines.size());
    }
    return tally.Finish();
}
