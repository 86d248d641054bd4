#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OnScreenStick.h"

namespace game {

class AimTarget;
class Player;

// Placed in the level that first hands the player the cannon: the target on
// which the stick is taught.
class CannonLesson : public engine::Behaviour {
public:
    engine::Handle<AimTarget> target;
};

// Teaches the cannon where a CannonLesson asks for it: as the user's runner
// nears the lesson's target, a hand on the stick drags towards the target and
// lets go before the cannon fires a second time (which would flip the target
// back), under the words of `hint`. It steps aside while the player holds the
// stick and is gone once the target is switched or passed.
class CannonCoach : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> hint;
    engine::Handle<engine::SceneObject> hand;  // a child of `hint`, moved by the lesson
    engine::Handle<engine::OnScreenStick> stick;
    float showDistance = 20.0f;  // along the road, from the runner to the target
    float dragPixels = 60.0f;    // reference pixels the hand pulls the stick aside

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The hand's pull, 0 to 1, this far into a round of the lesson; below 0 while lifted.
    static float DragAt(float seconds);
    static constexpr float kRoundSeconds = 1.6f;

private:
    void Finish();
    void ShowHand(float side);

    engine::Handle<AimTarget> target_;
    engine::Handle<Player> user_;
    bool teaching_ = false;
    float shownFor_ = 0.0f;
};

}  // namespace game
