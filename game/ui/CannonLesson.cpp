/*
 * Runs the lesson in aiming the cannon with the stick. OnEnable looks up the target and the runner
 * and arms the coach only if both are found. Update then shows or hides the hint, and ShowHand
 * moves the hand along the curve of DragAt. Finish ends the lesson until the next OnEnable.
 */
#include "game/ui/CannonLesson.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/track/AimTarget.h"

namespace game {

PD_COMPONENT(CannonLesson, "Marks the level that teaches the cannon, and its target.") {
    fields.Add("target", &CannonLesson::target);
}

PD_COMPONENT(CannonCoach, "The hand that shows how the stick aims the cannon.") {
    fields.Add("hint", &CannonCoach::hint);
    fields.Add("hand", &CannonCoach::hand);
    fields.Add("stick", &CannonCoach::stick);
    fields.Add("showDistance", &CannonCoach::showDistance);
    fields.Add("dragPixels", &CannonCoach::dragPixels);
}

namespace {

// The hand goes down on the stick, pulls it aside, holds it, and lifts it
// before the cannon's next shot (0.7 s after the first).
constexpr float kDragFrom = 0.1f;
constexpr float kDragTo = 0.35f;
constexpr float kLiftAt = 0.55f;

}  // namespace

// At 0.225 s the pull is (0.225 - 0.1) / 0.25 = 0.5; it holds at 1 from 0.35 s, and the hand is
// lifted from 0.55 s until the round restarts at 1.6 s.
float CannonCoach::DragAt(float seconds) {
    const float t = std::fmod(seconds, kRoundSeconds);
    if (t >= kLiftAt) return -1.0f;
    if (t < kDragFrom) return 0.0f;
    return std::min((t - kDragFrom) / (kDragTo - kDragFrom), 1.0f);
}

void CannonCoach::OnEnable() {
    engine::Engine& engine = engine::Engine::Current();
    target_ = nullptr;
    user_ = nullptr;
    engine.ForEachObjectOfType<CannonLesson>([this](CannonLesson* lesson) {
        // The first lesson with a target wins; one without is passed over.
        if (!target_) target_ = lesson->target;
    });
    engine.ForEachObjectOfType<Player>([this](Player* player) {
        if (!user_) user_ = player;
    });
    teaching_ = target_ && user_;
    shownFor_ = 0.0f;
    if (engine::SceneObject* shown = hint.Get()) shown->SetActive(false);
}

void CannonCoach::OnDisable() {
    Finish();
}

void CannonCoach::Finish() {
    teaching_ = false;
    if (engine::SceneObject* shown = hint.Get()) shown->SetActive(false);
}

void CannonCoach::Update() {
    if (!teaching_) return;
    const AimTarget* target = target_.Get();
    const Player* user = user_.Get();
    // A level that has not started ends the lesson instead of delaying it, so the coach must be
    // enabled once the level is running.
    if (!target || !user || target->isSwitched || !GameManager::IsLevelStarted()) {
        Finish();
        return;
    }
    const engine::Vector3 at = target->Owner()->Position();
    const engine::Vector3 runner = user->Owner()->Position();
    if (runner.z > at.z) {
        Finish();  // passed: the lesson's moment is gone
        return;
    }
    const engine::OnScreenStick* held = stick.Get();
    const bool show = at.z - runner.z < showDistance && !(held && held->IsHeld());
    engine::SceneObject* shown = hint.Get();
    if (!shown) return;
    if (!show) {
        shown->SetActive(false);
        // The next showing begins a fresh round, with the hand at rest on the stick.
        shownFor_ = 0.0f;
        return;
    }
    shown->SetActive(true);
    ShowHand(at.x < runner.x ? -1.0f : 1.0f);
    shownFor_ += engine::Engine::Current().Time().unscaledDeltaTime;
}

void CannonCoach::ShowHand(float side) {
    engine::SceneObject* shownHand = hand.Get();
    if (!shownHand) return;
    const float drag = DragAt(shownFor_);
    shownHand->SetActive(drag >= 0.0f);
    // A lifted hand goes back to the middle while hidden, so the next pull starts from there. Half
    // a pull to the left is -1 * 60 * 0.5 = -30.
    if (auto* layout = shownHand->GetComponent<engine::RectTransform>())
        layout->anchoredPosition.x = side * dragPixels * std::max(drag, 0.0f);
}

}  // namespace game
