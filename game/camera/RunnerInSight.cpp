#include "game/camera/RunnerInSight.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/runners/Player.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"

namespace game {

PD_COMPONENT(RunnerInSight,
             "Stacked boxes between the camera and the user's runner turn see-through.") {
    fields.Add("seeThroughAlpha", &RunnerInSight::seeThroughAlpha);
    fields.Add("clearance", &RunnerInSight::clearance);
}

namespace {

// The distance from `point` to the segment from `a` to `b`, and where along it (0..1).
float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b, float& along) {
    const engine::Vector3 ab = b - a;
    const float lengthSquared = engine::Dot(ab, ab);
    along = lengthSquared > 0 ? std::clamp(engine::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f)
                              : 0.0f;
    return (point - (a + ab * along)).Magnitude();
}

}  // namespace

void RunnerInSight::OnEnable() {
    engine::Engine::Current().ForEachObjectOfType<Player>([this](Player* player) {
        if (!user_) user_ = player;
    });
    camera_ = engine::Camera::Main();
}

void RunnerInSight::OnDisable() {
    Apply(false);
    user_ = nullptr;
}

void RunnerInSight::Update() {
    Apply(true);
}

void RunnerInSight::Apply(bool fade) {
    const Player* user = user_.Get();
    const engine::Camera* camera = camera_.Get();
    const engine::Vector3 eye = camera ? camera->Owner()->Position() : engine::Vector3{};
    const engine::Vector3 feet = user ? user->Owner()->Position() : engine::Vector3{};
    for (const auto& handle : StackManager::sharedStack) {
        const StackItem* item = handle.Get();
        const Box* box = item ? item->Owner()->GetComponent<Box>() : nullptr;
        engine::SceneObject* body = box ? box->boxMesh.Get() : nullptr;
        auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        bool hides = false;
        if (fade && user && camera) {
            const engine::Vector3 centre = body->Position();
            const float size = clearance * std::max(body->LossyScale().x, body->LossyScale().y);
            // The runner's chest and head, each seen from the camera.
            for (float height : {0.8f, 1.5f}) {
                float along = 0;
                const float off =
                    DistanceToSegment(centre, eye, feet + engine::Vector3{0, height, 0}, along);
                hides = hides || (off < size && along < 0.97f);
            }
        }
        renderer->alpha = hides ? seeThroughAlpha : 1.0f;
    }
}

}  // namespace game
