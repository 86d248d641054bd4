#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A ball that flies along its waypoints at a constant speed, without physics.
// Its creator fills in the waypoints, calls Shoot and later destroys it.
class Ball : public engine::Behaviour {
public:
    // World-space waypoints in flight order; shared with the creator, who may
    // move them during the flight.
    std::shared_ptr<std::vector<engine::Vector3>> positions;
    // The waypoint the ball is heading for.
    int current = 0;
    bool start = false;
    // Closer than this, a waypoint counts as reached.
    const float WPradius = 0.0001f;
    float speed = 30.0f;

    // Flies only when the level is started; `force` is not used.
    void Shoot(engine::Vector3 force);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
