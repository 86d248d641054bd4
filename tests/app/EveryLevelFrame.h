#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/automation/PlayScript.h"
#include "app/automation/ScreenLocator.h"
#include "app/automation/ScriptRunner.h"
#include "app/levels/LevelList.h"
#include "engine/platform/LinkOpener.h"
#include "tests/game/GameTestContext.h"

namespace app::test {

// Plays every shipped level by its own script, each from a fresh launch at its place in the
// list, and hands every frame to `check` (with the level's name) after it ran.
inline void PlayEveryLevel(const std::function<void(engine::Engine&, const std::string&)>& check) {
    const std::string content = PD_CONTENT_DIR;
    engine::LinkOpener::Current().SetHeadless(true);
    std::vector<std::string> levels;
    {
        engine::Engine probe(engine::EngineOptions{content, true});
        levels = ReadLevelList(probe.GetContent()).ValueOr({}).levels;
    }
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        game::testing::GameTestContext context(content);
        engine::Engine& engine = context.Engine();
        context.Store().SetInt("currentLevelIndex", int(i));
        ASSERT_TRUE(engine.Scenes().LoadScene(engine.GetContent().FirstScene()));
        engine::Result<PlayScript> script = ReadPlayScript(LevelScriptPath(content, levels[i]));
        ASSERT_TRUE(script) << script.Error();
        ScriptRunner runner(std::move(*script), engine, LocateOnScreen);
        while (runner.BeforeFrame() == ScriptRunner::Status::Running &&
               !::testing::Test::HasFailure()) {
            engine.Frame(1.0f / 60.0f);
            check(engine, levels[i]);
        }
    }
}

}  // namespace app::test
