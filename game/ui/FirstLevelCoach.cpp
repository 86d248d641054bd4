/*
 * Coaches the tap on the first level of the list, using a hint and a short slow motion. OnEnable
 * picks the user's runner and the target and decides whether to coach at all. Update then checks
 * for a reason to stop, drives the time scale, and last moves the hint. Finish ends the coaching
 * from either Update or OnDisable, and nothing resumes until the next OnEnable.
 */
#include "game/ui/FirstLevelCoach.h"

#include <algorithm>

#include <cmath>
#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/track/AimTarget.h"
#include "game/ui/PinToWorld.h"

namespace game {

PD_COMPONENT(FirstLevelCoach, "The first level's tap hint and its moment of half speed.") {
    fields.Add("hint", &FirstLevelCoach::hint);
    fields.Add("slowDistance", &FirstLevelCoach::slowDistance);
    fields.Add("slowScale", &FirstLevelCoach::slowScale);
    fields.Add("slowSeconds", &FirstLevelCoach::slowSeconds);
}

void FirstLevelCoach::OnEnable() {
    engine::Engine& engine = engine::Engine::Current();
    // The index counts from 0, so this is the level shown as "Level 1".
    coaching_ = GameManager::currentLevelIndex == 0;
    slowedFor_ = -1.0f;
    user_ = nullptr;
    target_ = nullptr;
    engine.ForEachObjectOfType<Player>([this](Player* player) {
        if (!user_) user_ = player;
    });
    const float startZ = user_ ? user_->Owner()->Position().z : 0.0f;
    // Matches by scene object: a target counts as the rival's if its owner is among some
    // SecondPlayer's aimTargets.
    const auto rivalsTarget = [&engine](const AimTarget& target) {
        bool thrownAt = false;
        engine.ForEachObjectOfType<SecondPlayer>([&](SecondPlayer* rival) {
            for (const auto& aimed : rival->aimTargets)
                thrownAt = thrownAt || aimed.Get() == target.Owner();
        });
        return thrownAt;
    };
    AimTarget* nearest = nullptr;
    engine.ForEachObjectOfType<AimTarget>([&](AimTarget* target) {
        const float z = target->Owner()->Position().z;
        if (z > startZ && (!nearest || z < nearest->Owner()->Position().z) &&
            !rivalsTarget(*target))
            nearest = target;
    });
    target_ = nearest;
    camera_ = engine::Camera::Main();
    // With no runner or no free target ahead there is nothing to point at, so the hint stays
    // hidden.
    coaching_ = coaching_ && target_ && user_;
    if (engine::SceneObject* shown = hint.Get()) shown->SetActive(coaching_);
}

void FirstLevelCoach::OnDisable() {
    Finish();
}

// Restores the time scale only if the slow motion began, so a scale set elsewhere is left alone
// otherwise. Leaving the screen in mid-slowdown must pass through here, or the game would stay
// slow.
void FirstLevelCoach::Finish() {
    if (slowedFor_ >= 0) engine::Engine::Current().SetTimeScale(1.0f);
    slowedFor_ = -1.0f;
    coaching_ = false;
    if (engine::SceneObject* shown = hint.Get()) shown->SetActive(false);
}

void FirstLevelCoach::Update() {
    if (!coaching_) return;
    const engine::Input& input = engine::Input::Current();
    // A press on a button (the pause button) is not the tap being taught.
    const bool tapped =
        (input.PrimaryButtonDown() && !input.PointerOverUI()) ||
        std::any_of(input.Touches().begin(), input.Touches().end(), [](const engine::Touch& touch) {
            return touch.phase == engine::TouchPhase::Began && !touch.overUI;
        });
    const AimTarget* target = target_.Get();
    const Player* user = user_.Get();
    // IsLevelStarted must already hold at the first Update after OnEnable, since coaching ends for
    // good here if it does not.
    if (tapped || !target || !user || !GameManager::IsLevelStarted()) {
        Finish();
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vector3 at = target->Owner()->Position();
    // With the default 12, a target at z 40 starts the slowdown once the runner passes z 28.
    if (slowedFor_ < 0 && at.z - user->Owner()->Position().z < slowDistance) {
        slowedFor_ = 0;
        engine.SetTimeScale(slowScale);
    } else if (slowedFor_ >= 0) {
        // Unscaled time, so two seconds last two real seconds; scaled time at half speed would
        // stretch them to four.
        slowedFor_ += engine.Time().unscaledDeltaTime;
        if (slowedFor_ >= slowSeconds) {
            engine.SetTimeScale(1.0f);
            slowedFor_ = slowSeconds;  // spent: it does not come again
        }
    }
    engine::SceneObject* shown = hint.Get();
    const engine::Camera* camera = camera_.Get();
    if (!shown || !camera) return;
    // A slow nod onto the target, so the eye catches it.
    const float nod = float(std::fmod(engine.Time().time * 2.0, 1.0));
    // The offset rises and falls as a triangle: nod 0.25 lifts the hint by 0.1 units, 0.5 by the
    // peak of 0.2, and 0.75 by 0.1 again.
    PinToWorld(*shown, *camera, at + engine::Vector3{0, 0.4f * (nod < 0.5f ? nod : 1.0f - nod), 0});
}

}  // namespace game
