/*
 * On enabling, gathers the renderers of the first player that has some and gives them a colour to
 * show through whatever hides them; on disabling, clears that colour again. Both walk the same
 * gathered list, so only renderers changed here are reset.
 */
#include "game/camera/RunnerInSight.h"

#include "engine/Engine.h"
#include "engine/content/ColorField.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/runners/Player.h"
#include "game/stack/Box.h"

namespace game {

PD_COMPONENT(RunnerInSight,
             "The user's runner shows through the boxes and anything else in front of it.") {
    fields.Add("shownThroughColor", &RunnerInSight::shownThroughColor);
}

namespace {

// The runner's own meshes: its figure and what it holds (a cannon), not its carried box.
void CollectFigure(engine::SceneObject& object,
                   std::vector<engine::Handle<engine::MeshRenderer>>& out) {
    // Returning here cuts off the whole branch: children of the box are not visited either.
    if (object.GetComponent<Box>()) return;
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) out.emplace_back(renderer);
    for (engine::SceneObject* child : object.Children()) CollectFigure(*child, out);
}

}  // namespace

void RunnerInSight::OnEnable() {
    figure_.clear();
    engine::Engine::Current().ForEachObjectOfType<Player>([this](Player* player) {
        // A player that yields no renderer leaves the list empty, so the next one is tried.
        if (figure_.empty()) CollectFigure(*player->Owner(), figure_);
    });
    for (const auto& renderer : figure_)
        if (renderer) renderer.Get()->shownThrough = shownThroughColor;
}

void RunnerInSight::OnDisable() {
    for (const auto& renderer : figure_)
        if (renderer) renderer.Get()->shownThrough = engine::Color{0, 0, 0, 0};
    figure_.clear();
}

}  // namespace game
