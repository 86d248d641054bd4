#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AimTarget;
class Player;

// Teaches the first level of the list: a tap hint floats over the first
// target ahead of the user's runner (not one the rival throws at: the rival
// may show a gate on its own road first) until the player's first tap, and if no
// tap has come when the runner nears that target, the race runs at half
// speed for a moment to leave time for one. The level is still lost without a tap.
class FirstLevelCoach : public engine::Behaviour {
public:
    // A UI element placed on screen over the target.
    engine::Handle<engine::SceneObject> hint;
    float slowDistance = 12.0f;  // along the road, from the runner to the target
    float slowScale = 0.5f;
    float slowSeconds = 2.0f;  // of the player's time, at most

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish();

    engine::Handle<AimTarget> target_;
    engine::Handle<Player> user_;
    engine::Handle<engine::Camera> camera_;
    bool coaching_ = false;
    float slowedFor_ = -1.0f;  // below 0 until the slow motion begins
};

}  // namespace game
