/*
 * Reads the list of levels with a short-lived engine, then loads each level in a fresh game
 * context and compares the cues in the scene with its gates and targets. Labels are collected by
 * object name and line drawers are counted first, because the gates then look up their words as
 * "Cue " plus the name of their target.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/levels/LevelList.h"
#include "engine/Engine.h"
#include "engine/render/LineDrawer.h"
#include "engine/ui/TextLabel.h"
#include "game/track/AimTarget.h"
#include "game/track/StopZone.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

// Every shipped level names what its targets switch: one word per target, one
// line per switched element, each line from its target to the element.
TEST(SwitchCues, EveryTargetOfTheShippedLevelsSaysWhatItSwitches) {
    std::vector<std::string> levels;
    {
        engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
        // A list that cannot be read becomes an empty one, and the assertion below stops the test
        // there instead of letting the loop pass with nothing checked.
        levels = app::ReadLevelList(engine.GetContent()).ValueOr({}).levels;
    }
    ASSERT_FALSE(levels.empty());
    for (int index = 0; index < int(levels.size()); ++index) {
        const std::string& level = levels[size_t(index)];
        testing::GameTestContext context(PD_CONTENT_DIR);
        engine::Engine& engine = context.Engine();
        context.Store().SetInt("currentLevelIndex", index);
        ASSERT_TRUE(engine.Scenes().LoadScene(level));
        engine.Simulate(0.3);
        std::map<std::string, std::string> wordsOf;  // by target
        engine::SceneObject* cues = engine.FindObjectByPath("SwitchCues");
        engine::SceneObject* words = engine.FindObjectByPath("UI/Game/Words");
        ASSERT_NE(words, nullptr) << level;
        ASSERT_NE(cues, nullptr) << level;
        int lines = 0;
        for (engine::SceneObject* cue : words->Children())
            if (auto* text = cue->GetComponent<engine::TextLabel>())
                wordsOf[cue->Name()] = text->text;
        for (engine::SceneObject* cue : cues->Children())
            if (cue->GetComponent<engine::LineDrawer>()) ++lines;
        int switched = 0, targets = 0;
        engine.ForEachObjectOfType<StopZone>([&](StopZone* gate) {
            if (AimTarget* target = gate->AimSwitcher.Get()) {
                ++switched;
                // A target without a cue reads as an empty string from the map, which holds no
                // GATE and so fails with the level and target named.
                EXPECT_NE(wordsOf["Cue " + target->Owner()->Name()].find("GATE"), std::string::npos)
                    << level << ": " << target->Owner()->Name();
            }
        });
        engine.ForEachObjectOfType<AimTarget>([&](AimTarget*) { ++targets; });
        EXPECT_GE(lines, switched) << level;
        // Cues that share a name fall into one entry, so the count may lie below the number of
        // targets but not above it.
        EXPECT_LE(int(wordsOf.size()), targets) << level;
        EXPECT_FALSE(wordsOf.empty()) << level;
    }
}

}  // namespace
}  // namespace game
