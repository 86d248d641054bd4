#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

using ControlsOnScreen = testing::UISceneFixture;

// A phone's insets at this size: a notch and a home bar at the top and bottom
// upright, the notch at the sides and the bar at the bottom on its side (from
// a 390 x 844 phone's 47 / 34 upright, 47 / 21 on its side).
engine::SafeAreaInsets PhoneInsets(engine::Vector2 size) {
    if (size.y >= size.x) return {int(size.y * 0.056f), 0, int(size.y * 0.04f), 0};
    return {0, int(size.x * 0.056f), int(size.y * 0.054f), int(size.x * 0.056f)};
}

// Every shown element of a panel (its buttons, the HUD's labels and bar) lies
// inside the screen's safe area, in both orientations, from a small phone to a
// large tablet, with no insets and with a phone's; landscape once cut the pause
// button and the resource buttons off. Only what is pinned to the world follows
// it past the insets.
TEST_F(ControlsOnScreen, EveryShownElementOfTheScreensStaysInsideTheSafeArea) {
    Launch();
    const engine::Vector2 sizes[] = {{300, 400},   {360, 640},   {390, 844},  {540, 960},
                                     {1440, 2560}, {1440, 1440}, {400, 300},  {640, 360},
                                     {844, 390},   {960, 540},   {2560, 1440}};
    const std::set<std::string> pinned{"UI/Game/Words", "UI/Game/TapHint", "UI/Game/UserMarker"};
    const auto checkPanel = [&](const std::string& panel, engine::Vector2 size) {
        const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
        const engine::Rect safe = layout.SafeRect();
        std::vector<engine::SceneObject*> open{Find(panel)};
        while (!open.empty()) {
            engine::SceneObject* object = open.back();
            open.pop_back();
            if (pinned.contains(object->Path())) continue;
            for (engine::SceneObject* child : object->Children())
                if (child->ActiveSelf()) open.push_back(child);
            if (!object->GetComponent<engine::RectTransform>()) continue;
            const auto rect = layout.ScreenRectOf(*object);
            ASSERT_TRUE(rect) << object->Path();
            EXPECT_TRUE(rect->min.x >= safe.min.x - 0.5f && rect->min.y >= safe.min.y - 0.5f &&
                        rect->max.x <= safe.max.x + 0.5f && rect->max.y <= safe.max.y + 0.5f)
                << object->Path() << " at " << size.x << "x" << size.y << " inside (" << safe.min.x
                << ", " << safe.min.y << ")-(" << safe.max.x << ", " << safe.max.y << "): ("
                << rect->min.x << ", " << rect->min.y << ")-(" << rect->max.x << ", " << rect->max.y
                << ")";
        }
    };
    const auto checkEverySize = [&](const std::string& panel) {
        for (const engine::Vector2 size : sizes) {
            engine::Screen::SetSize(int(size.x), int(size.y));
            for (const engine::SafeAreaInsets insets :
                 {engine::SafeAreaInsets{}, PhoneInsets(size)}) {
                engine::Screen::SetSafeArea(insets);
                checkPanel(panel, size);
            }
        }
    };
    checkEverySize("Main");
    Controller()->ShowGameCanvas();
    Run(0.1);
    Find("Game/Stick")->SetActive(true);  // as in a cannon level
    Find("Game/Skip")->SetActive(true);
    checkEverySize("Game");
    for (const char* panel : {"PauseMenu", "Complete", "Fail", "Resources"}) {
        Find(panel)->SetActive(true);
        checkEverySize(panel);
        Find(panel)->SetActive(false);
    }
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({});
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
