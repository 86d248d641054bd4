#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/core/GameTypes.h"

namespace game {

// At the finish the camera leaves the runner and frames the finish slots,
// both runners' rows, from behind and above, so a player sees where their
// boxes put them. It takes over from the follow camera on the same object
// until the level returns to idle.
class FinishSlotsView : public engine::Behaviour {
public:
    // The downward tilt of the view, degrees.
    float pitch = 50.0f;
    // Room kept around the slots, in world units on each side.
    float margin = 0.3f;
    // Height above the pads kept in view, for the runners and their boxes.
    float headroom = 2.0f;
    // Fraction of the remaining way per second.
    float glideSpeed = 2.5f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FinishStart();
    void LevelStateChanged(LevelState state);
    // The pose that shows every finish slot's pad whole; false without slots.
    bool FramePose(engine::Vector3& position, engine::Quaternion& rotation) const;

    bool framing_ = false;
    // The pads' corners, kept so that framing at the finish allocates nothing.
    mutable std::vector<engine::Vector3> corners_;
    engine::Vector3 position_;
    engine::Quaternion rotation_;
};

}  // namespace game
