/*
 * Shows the progress of both runners along the course and keeps a badge over the user's runner.
 * OnEnable looks up the runners, the camera and the two ends of the course once, and Update then
 * only reads positions through the kept handles. The course is measured along z alone.
 */
#include "game/ui/RaceHud.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/ui/PinToWorld.h"

namespace game {

PD_COMPONENT(RaceHud, "The level number, the course bar with both runners, the user's badge.") {
    fields.Add("levelLabel", &RaceHud::levelLabel);
    fields.Add("userDot", &RaceHud::userDot);
    fields.Add("rivalDot", &RaceHud::rivalDot);
    fields.Add("userMarker", &RaceHud::userMarker);
    fields.Add("markerHeight", &RaceHud::markerHeight);
}

void RaceHud::OnEnable() {
    // The panel is shown as the race starts: the runners stand at the start.
    if (engine::TextLabel* label = levelLabel.Get())
        label->text = "Level " + std::to_string(GameManager::currentLevelIndex + 1);
    user_ = engine::Engine::Current().FindObjectOfType<Player>();
    rival_ = engine::Engine::Current().FindObjectOfType<SecondPlayer>();
    camera_ = engine::Camera::Main();
    const FinishZone* finish = engine::Engine::Current().FindObjectOfType<FinishZone>();
    startZ_ = user_ ? user_->Owner()->Position().z : 0.0f;
    // Without a finish zone the course counts as one unit long, which keeps the length usable for
    // PlaceDot.
    finishZ_ = finish ? finish->Owner()->Position().z : startZ_ + 1.0f;
    if (engine::SceneObject* dot = rivalDot.Get()) dot->SetActive(bool(rival_.Get()));
    // Places the dots and badge at once, so the panel does not first appear with positions from
    // the last race.
    Update();
}

void RaceHud::PlaceDot(engine::Handle<engine::SceneObject>& dot, float z) const {
    engine::SceneObject* object = dot.Get();
    auto* layout = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!layout) return;
    const float length = finishZ_ - startZ_;
    // From start 0 to finish 200, a runner at z 50 gets 0.25, and one at 210 is held at 1. A
    // course of almost no length gives 0 instead of a division by zero.
    const float along = length > 1e-3f ? std::clamp((z - startZ_) / length, 0.0f, 1.0f) : 0.0f;
    layout->anchorMin.x = layout->anchorMax.x = along;
}

void RaceHud::PlaceMarker() {
    engine::SceneObject* marker = userMarker.Get();
    if (!marker) return;
    const Player* user = user_.Get();
    const engine::Camera* camera = camera_.Get();
    const bool visible =
        user && camera &&
        PinToWorld(*marker, *camera,
                   user->Owner()->Position() + engine::Vector3{0, markerHeight, 0});
    // PinToWorld runs even while the badge is hidden, so the badge returns as soon as the point is
    // in front of the camera again.
    if (marker->ActiveSelf() != visible) marker->SetActive(visible);
}

void RaceHud::Update() {
    if (const Player* user = user_.Get()) PlaceDot(userDot, user->Owner()->Position().z);
    if (const SecondPlayer* rival = rival_.Get()) PlaceDot(rivalDot, rival->Owner()->Position().z);
    PlaceMarker();
}

}  // namespace game
