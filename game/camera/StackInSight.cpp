/*
 * Each frame of a started level, this gathers the screen rectangles that must stay visible, finds
 * the lowest of the user's boxes that overlaps one, and fades the stack from that height up. Show
 * has GatherKeepClear refill clear_ first, tests the boxes against it, and writes the opacities in
 * a second pass. Outside the race and on disable the same second pass makes the boxes opaque
 * again. The runners are looked up on enable only.
 */
#include "game/camera/StackInSight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/track/AimTarget.h"

namespace game {

PD_COMPONENT(StackInSight,
             "The user's stacked boxes turn see-through where they would hide the race.") {
    fields.Add("keepClear", &StackInSight::keepClear);
    fields.Add("seeThroughOpacity", &StackInSight::seeThroughOpacity);
    fields.Add("wordHeight", &StackInSight::wordHeight);
    fields.Add("roadAhead", &StackInSight::roadAhead);
}

namespace {

// The renderer of a box stacked on the user's side, or null.
engine::MeshRenderer* UserBoxLook(const StackItem& item) {
    if (!item.isStacked) return nullptr;
    const Box* box = item.Owner()->GetComponent<Box>();
    // A box on another side yields null, so Show leaves its opacity alone.
    if (!box || box->playerSide != PlayerSide::Player) return nullptr;
    engine::SceneObject* mesh = box->boxMesh.Get();
    return mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr;
}

template <class T>
T* First() {
    T* found = nullptr;
    engine::Engine::Current().ForEachObjectOfType<T>([&found](T* each) {
        if (!found) found = each;
    });
    return found;
}

}  // namespace

AimTarget* StackInSight::NextTarget(const Player& user, const SecondPlayer* rival) {
    const engine::Vector3 at = user.Owner()->Position();
    // Without a rival, the user's position mirrored across x = 0 stands in for it: with the user
    // at -2, a target at 1.5 is 3.5 away from the user but 0.5 from the mirrored road, and is
    // skipped.
    const float rivalX = rival ? rival->Owner()->Position().x : -at.x;
    AimTarget* next = nullptr;
    engine::Engine::Current().ForEachObjectOfType<AimTarget>([&](AimTarget* target) {
        const engine::Vector3 t = target->Owner()->Position();
        // A target level with the runner counts as passed, and one equally far from both roads is
        // kept.
        if (t.z <= at.z || std::abs(t.x - at.x) > std::abs(t.x - rivalX)) return;
        if (!next || t.z < next->Owner()->Position().z) next = target;
    });
    return next;
}

std::optional<engine::Rect> StackInSight::ScreenRectOf(const engine::Camera& camera,
                                                       engine::Vector3 centre,
                                                       engine::Vector3 halfSize) {
    // The rectangle starts inside out, so the first corner sets both ends.
    engine::Rect rect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the signs of x, y and z: 5 is binary 101, so +x, -y,
        // +z.
        const engine::Vector3 point =
            centre + engine::Vector3{corner & 1 ? halfSize.x : -halfSize.x,
                                     corner & 2 ? halfSize.y : -halfSize.y,
                                     corner & 4 ? halfSize.z : -halfSize.z};
        const engine::Vector3 screen = camera.WorldToScreenPoint(point);
        // A point at or behind the near plane has no usable screen position, so a single such
        // corner voids the whole rectangle. In Show, a box like that doesn't start the fade.
        if (screen.z <= camera.nearClipPlane) return std::nullopt;
        rect.min = {std::min(rect.min.x, screen.x), std::min(rect.min.y, screen.y)};
        rect.max = {std::max(rect.max.x, screen.x), std::max(rect.max.y, screen.y)};
    }
    return rect;
}

void StackInSight::OnEnable() {
    user_ = First<Player>();
    rival_ = First<SecondPlayer>();
}

void StackInSight::OnDisable() {
    Show(false);
}

void StackInSight::Show(bool seeThrough) {
    const engine::Camera* camera = engine::Camera::Main();
    // With no main camera nothing can be projected, so the stack is drawn opaque.
    seeThrough = seeThrough && camera;
    if (seeThrough) GatherKeepClear(*camera);
    // From the lowest box that hides something up, the stack is see-through as one, so it
    // reads as a tower and not as a checkerboard.
    float fadeFrom = std::numeric_limits<float>::infinity();
    for (const auto& entry : StackManager::sharedStack) {
        const StackItem* item = entry.Get();
        const engine::MeshRenderer* look = item && seeThrough ? UserBoxLook(*item) : nullptr;
        if (!look) continue;
        const engine::SceneObject& body = *look->Owner();
        const auto rect = ScreenRectOf(*camera, body.Position(), body.LossyScale() * 0.5f);
        if (rect && std::any_of(clear_.begin(), clear_.end(),
                                [&](const engine::Rect& r) { return rect->Overlaps(r); }))
            fadeFrom = std::min(fadeFrom, body.Position().y);
    }
    // The second pass is needed because the lowest overlapping height is known only after the
    // whole stack was tested. With boxes at 0.5, 1.5 and 2.5 and only the middle one overlapping,
    // the upper two fade. If none overlaps, fadeFrom stays infinite and every box handled here
    // gets opacity 1.
    for (const auto& entry : StackManager::sharedStack) {
        const StackItem* item = entry.Get();
        if (engine::MeshRenderer* look = item ? UserBoxLook(*item) : nullptr)
            look->opacity = look->Owner()->Position().y >= fadeFrom ? seeThroughOpacity : 1.0f;
    }
}

void StackInSight::GatherKeepClear(const engine::Camera& camera) {
    clear_.clear();
    const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
    for (const auto& piece : keepClear) {
        const engine::SceneObject* object = piece.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        if (const auto rect = layout.ScreenRectOf(*object)) clear_.push_back(*rect);
    }
    const Player* user = user_.Get();
    if (!user) return;
    const engine::Vector3 runner = user->Owner()->Position();
    // The road is kept clear for at least roadAhead: from z = 10 it reaches 35, a target at 50
    // extends it to 50, and one at 20 leaves it at 35.
    float roadTo = runner.z + roadAhead;
    if (const AimTarget* target = NextTarget(*user, rival_.Get())) {
        // With wordHeight 3, the box around the target is centred 1.2 above its origin with a half
        // height of 1.8, so it spans from -0.6 to 3.0.
        const engine::Vector3 t = target->Owner()->Position();
        roadTo = std::max(roadTo, t.z);
        // The target with its word above it.
        if (const auto rect =
                ScreenRectOf(camera, t + engine::Vector3{0, wordHeight * 0.5f - 0.3f, 0},
                             {1.0f, wordHeight * 0.5f + 0.3f, 0.3f}))
            clear_.push_back(*rect);
    }
    // The road from a little ahead of the stack on to the target.
    const float from = runner.z + 3.0f;
    // For a runner at z = 10 and roadTo 35, the strip runs from 13 to 35: centre 24, half length
    // 11. Its bounding rectangle on screen is what gets tested, which is wider than the road
    // itself at the far end.
    if (const auto rect = ScreenRectOf(camera, {runner.x, 0.1f, (from + roadTo) * 0.5f},
                                       {0.8f, 0.1f, (roadTo - from) * 0.5f}))
        clear_.push_back(*rect);
}

void StackInSight::Update() {
    Show(GameManager::IsLevelStarted());
}

}  // namespace game
