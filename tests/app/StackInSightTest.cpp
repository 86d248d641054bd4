#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEventSystem.h"
#include "game/camera/StackInSight.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/track/AimTarget.h"
#include "game/track/SwitchCues.h"
#include "tests/app/EveryLevelFrame.h"

namespace app {
namespace {

using game::GameManager;

// What one frame of a race shows of the user's stack against what must stay in sight.
struct StackSight {
    int frames = 0;
    int seeThroughBoxes = 0;  // box-frames drawn see-through
    size_t tallest = 0;       // the most user boxes stacked at once
};

// The user's stacked boxes as drawn, against the HUD's rectangles, the next target and its word.
void CheckFrame(engine::Engine& engine, StackSight& sight) {
    if (!GameManager::IsLevelStarted()) return;
    const engine::Camera* camera = engine::Camera::Main();
    const auto users = engine.FindObjectsOfType<game::Player>();
    const auto rivals = engine.FindObjectsOfType<game::SecondPlayer>();
    const auto cues = engine.FindObjectsOfType<game::SwitchCues>();
    ASSERT_TRUE(camera && !users.empty() && !cues.empty());
    ++sight.frames;
    const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
    std::vector<std::pair<std::string, engine::Rect>> hud;
    for (const char* path : {"UI/Game/LevelNumber", "UI/Game/Course", "UI/Game/Pause"})
        if (const auto rect = layout.ScreenRectOf(*engine.FindObjectByPath(path)))
            hud.emplace_back(path, *rect);
    std::vector<std::pair<std::string, engine::Vector3>> points;
    if (const game::AimTarget* next =
            game::StackInSight::NextTarget(*users[0], rivals.empty() ? nullptr : rivals[0])) {
        const engine::Vector3 at = next->Owner()->Position();
        points.emplace_back("the next target", camera->WorldToScreenPoint(at));
        points.emplace_back("its word", camera->WorldToScreenPoint(
                                            at + engine::Vector3{0, cues[0]->labelHeight, 0}));
    }
    size_t stacked = 0;
    for (const auto& entry : game::StackManager::sharedStack) {
        const game::StackItem* item = entry.Get();
        const game::Box* box = item ? item->Owner()->GetComponent<game::Box>() : nullptr;
        if (!item || !item->isStacked || !box || box->playerSide != game::PlayerSide::Player)
            continue;
        ++stacked;
        const engine::SceneObject& body = *box->boxMesh.Get();
        const auto* look = body.GetComponent<engine::MeshRenderer>();
        if (look->opacity < 1.0f) {
            ++sight.seeThroughBoxes;
            continue;
        }
        const auto rect =
            game::StackInSight::ScreenRectOf(*camera, body.Position(), body.LossyScale() * 0.5f);
        if (!rect) continue;
        for (const auto& [what, piece] : hud)
            EXPECT_FALSE(rect->Overlaps(piece))
                << "an opaque box covers " << what << " at " << engine.Time().time << " s";
        for (const auto& [what, point] : points)
            EXPECT_FALSE(point.z > 0 && rect->Contains({point.x, point.y}))
                << "an opaque box covers " << what << " at " << engine.Time().time << " s";
    }
    sight.tallest = std::max(sight.tallest, stacked);
}

// Every shipped level played to its win by its own script, each frame checked.
TEST(StackInSight, NoOpaqueBoxOfTheUsersStackCoversTheHudOrTheNextTargetInAnyLevel) {
    StackSight all;
    test::PlayEveryLevel(
        [&all](engine::Engine& engine, const std::string&) { CheckFrame(engine, all); });
    EXPECT_GT(all.frames, 600 * 12);
    // The tall stacks of the later levels do reach into the view.
    EXPECT_GE(all.tallest, 5u);
    EXPECT_GT(all.seeThroughBoxes, 0);
}

}  // namespace
}  // namespace app
