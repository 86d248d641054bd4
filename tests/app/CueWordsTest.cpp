/*
 * Plays each level's script and inspects the target words on screen in every frame through a
 * callback. For each frame it gathers the rectangles of the visible HUD pieces, then tests each
 * visible word against the screen and against that list. Counters kept outside the callback show
 * at the end that there was something to check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/app/EveryLevelFrame.h"

namespace app {
namespace {

// Every frame of every level's script: the shown target words lie on the screen, off the
// HUD's pieces and the controls, and apart from each other; on the main screen there are none.
TEST(CueWords, StayOnTheScreenOffTheHudAndApartInEveryFrameOfEveryLevel) {
    int shownWords = 0, framesOnMain = 0;
    test::PlayEveryLevel([&](engine::Engine& engine, const std::string&) {
        const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
        const engine::SceneObject* words = engine.FindObjectByPath("UI/Game/Words");
        if (!words) return;  // the UI scene is still loading
        if (engine.FindObjectByPath("UI/Main")->ActiveInHierarchy()) {
            ++framesOnMain;
            EXPECT_FALSE(words->ActiveInHierarchy()) << "words over the main screen";
        }
        std::vector<std::pair<std::string, engine::Rect>> taken;
        for (const char* path : {"LevelNumber", "Course", "Pause", "Magnet", "Shakes", "Stick"}) {
            const engine::SceneObject* piece =
                engine.FindObjectByPath(std::string("UI/Game/") + path);
            // Hidden pieces are left out, since a word may lie where they would be.
            if (piece && piece->ActiveInHierarchy())
                if (const auto rect = layout.ScreenRectOf(*piece)) taken.emplace_back(path, *rect);
        }
        const engine::Rect screen{{0, 0}, engine::Screen::Size()};
        for (const engine::SceneObject* word : words->Children()) {
            if (!word->ActiveInHierarchy()) continue;
            ++shownWords;
            const auto rect = layout.ScreenRectOf(*word);
            // Leaves only this frame's callback when it fails; the playing goes on.
            ASSERT_TRUE(rect);
            const std::string what = word->GetComponent<engine::TextLabel>()->text + " at " +
                                     std::to_string(engine.Time().time) + " s";
            EXPECT_TRUE(screen.Contains(rect->min) && screen.Contains(rect->max))
                << what << " leaves the screen";
            for (const auto& [name, other] : taken)
                EXPECT_FALSE(rect->Overlaps(other)) << what << " lies over " << name;
            // A checked word joins the list, so each later word is tested against it and each pair
            // is compared once.
            taken.emplace_back(what, *rect);
        }
    });
    // Without these two counts, the test would pass if no word or no main screen ever appeared.
    EXPECT_GT(shownWords, 1000);
    EXPECT_GT(framesOnMain, 0);
}

}  // namespace
}  // namespace app
