#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Player;

// Keeps the user's runner in sight while the race runs: the stacked boxes
// that stand between the main camera and the runner are drawn see-through.
class RunnerInSight : public engine::Behaviour {
public:
    float seeThroughAlpha = 0.3f;
    // How close to the line of sight a box's centre may come, in box sizes.
    float clearance = 0.9f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Every stacked box back to fully drawn (fade false), or faded where it hides the runner.
    void Apply(bool fade);

    engine::Handle<Player> user_;
    engine::Handle<engine::Camera> camera_;
};

}  // namespace game
