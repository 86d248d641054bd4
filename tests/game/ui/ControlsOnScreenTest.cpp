#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

using ControlsOnScreen = testing::UISceneFixture;

// Every shown element of a panel (its buttons, the HUD's labels and bar) lies
// inside the screen, in both orientations, from a small phone to a large
// tablet; landscape once cut the pause button and the resource buttons off.
TEST_F(ControlsOnScreen, EveryShownElementOfTheScreensStaysInside) {
    Launch();
    const engine::Vector2 sizes[] = {{300, 400},   {360, 640},   {390, 844},  {540, 960},
                                     {1440, 2560}, {1440, 1440}, {400, 300},  {640, 360},
                                     {844, 390},   {960, 540},   {2560, 1440}};
    const auto checkPanel = [&](const std::string& panel, engine::Vector2 size) {
        const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
        std::vector<engine::SceneObject*> open{Find(panel)};
        while (!open.empty()) {
            engine::SceneObject* object = open.back();
            open.pop_back();
            for (engine::SceneObject* child : object->Children())
                if (child->ActiveSelf()) open.push_back(child);
            if (!object->GetComponent<engine::RectTransform>()) continue;
            const auto rect = layout.ScreenRectOf(*object);
            ASSERT_TRUE(rect) << object->Path();
            EXPECT_TRUE(rect->min.x >= -0.5f && rect->min.y >= -0.5f &&
                        rect->max.x <= size.x + 0.5f && rect->max.y <= size.y + 0.5f)
                << object->Path() << " at " << size.x << "x" << size.y << ": (" << rect->min.x
                << ", " << rect->min.y << ")-(" << rect->max.x << ", " << rect->max.y << ")";
        }
    };
    for (const engine::Vector2 size : sizes) {
        engine::Screen::SetSize(int(size.x), int(size.y));
        checkPanel("Main", size);
    }
    Controller()->ShowGameCanvas();
    Run(0.1);
    Find("Game/Stick")->SetActive(true);  // as in a cannon level
    for (const engine::Vector2 size : sizes) {
        engine::Screen::SetSize(int(size.x), int(size.y));
        checkPanel("Game", size);
    }
    for (const char* panel : {"PauseMenu", "Complete", "Fail", "Resources"}) {
        Find(panel)->SetActive(true);
        for (const engine::Vector2 size : sizes) {
            engine::Screen::SetSize(int(size.x), int(size.y));
            checkPanel(panel, size);
        }
        Find(panel)->SetActive(false);
    }
    engine::Screen::SetSize(1080, 1920);
}

// A phone turned on its side shows the controls as large as upright: landscape once drew them
// at a fifth of their size, too small to read or hit.
TEST_F(ControlsOnScreen, AreAsLargeOnTheSideAsUpright) {
    Launch();
    Controller()->ShowGameCanvas();
    Run(0.1);
    const auto sizeAt = [this](const char* path, int width, int height) {
        engine::Screen::SetSize(width, height);
        return engine::UIEventSystem::Current().Layout().ScreenRectOf(*Find(path))->Size();
    };
    for (const auto& [longSide, shortSide] : {std::pair{844, 390}, {960, 540}, {2560, 1440}}) {
        for (const char* path : {"Game/Pause", "Game/Magnet", "Game/Shakes", "Game/LevelNumber"}) {
            const engine::Vector2 upright = sizeAt(path, shortSide, longSide);
            const engine::Vector2 onItsSide = sizeAt(path, longSide, shortSide);
            EXPECT_NEAR(onItsSide.x, upright.x, 0.5f)
                << path << " at " << longSide << "x" << shortSide;
        }
    }
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace game
