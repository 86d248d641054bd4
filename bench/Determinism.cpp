// Every shipped level played fresh and after every other level in one sitting (one engine, no
// reset between the two), each try compared with the fresh one line for line from its
// LevelStarted: prints the first different line of each pair that differs, and the count (the
// goal is none). The browser against the desktop is scripts/test-web.sh's whole-trace check.
//
//     build/bench/bench_Determinism [LEVEL ...]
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

constexpr float kFrame = 1.0f / 60.0f;

// A process's worth of play: each level in turn, loaded as the game loads it from saved progress
// and played by its own script to its end. The trace's tries, in order.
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
        const app::LevelList list = app::ReadLevelList(engine.GetContent()).ValueOr({});
        for (const std::string& level : levels) {
            const int index = app::LevelIndex(list, level);
            context.Store().SetInt("currentLevelIndex", index);
            game::GameManager::currentLevelIndex = index;
            if (!engine.Scenes().LoadScene(level)) return {};
            engine::Result<app::PlayScript> script =
                app::ReadPlayScript(app::LevelScriptPath(content, level));
            if (!script) return {};
            std::erase_if(script->steps, [](const app::ScriptStep& step) {
                return step.kind == app::ScriptStep::Kind::Quit;
            });
            app::ScriptRunner runner(std::move(*script), engine, app::LocateOnScreen);
            while (runner.BeforeFrame() == app::ScriptRunner::Status::Running) {
                engine.Frame(kFrame);
                objects.AfterFrame();
            }
        }
    }
    std::vector<nlohmann::json> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return app::LevelTries(lines);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string content = PD_CONTENT_DIR;
    std::vector<std::string> levels(argv + 1, argv + argc);
    if (levels.empty()) {
        engine::Engine engine(engine::EngineOptions{content, true});
        levels = app::ReadLevelList(engine.GetContent()).ValueOr({}).levels;
    }
    int pairs = 0, differing = 0;
    for (const std::string& level : levels) {
        const std::vector<LevelTry> fresh = Sitting({level}, content);
        if (fresh.empty()) {
            std::printf("%s: cannot be played fresh\n", level.c_str());
            ++differing;
            continue;
        }
        for (const std::string& before : levels) {
            if (before == level) continue;
            ++pairs;
            const std::vector<LevelTry> sitting = Sitting({before, level}, content);
            const std::string difference = sitting.empty()
                                               ? "cannot be played"
                                               : app::FirstDifference(sitting.back(), fresh.back());
            if (difference.empty()) continue;
            ++differing;
            std::printf("%s after %s: %s\n", level.c_str(), before.c_str(), difference.c_str());
        }
        std::printf("%s: %zu lines from LevelStarted, played after each other level\n",
                    level.c_str(), fresh.back().lines.size());
    }
    std::printf("determinism: %d of %d pairs differ from the level played fresh\n", differing,
                pairs);
    return differing == 0 ? 0 : 1;
}
