/*
 * Moves its object one step per frame along a shared list of waypoints and has itself destroyed
 * after the last. Shoot merely sets it going, so the thrower must supply the list first: a ball
 * without one stops at once.
 */
#include "game/shooting/Ball.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"

namespace game {

PD_COMPONENT(Ball, "A ball that flies along its waypoints.") {
    fields.Add("speed", &Ball::speed);
}

// The direction is ignored, since the waypoints alone steer the ball. Outside a started level it
// stays where it is.
void Ball::Shoot(engine::Vector3) {
    if (GameManager::IsLevelStarted()) start = true;
}

void Ball::Update() {
    if (!start) return;
    const std::vector<engine::Vector3>* waypoints = positions.get();
    // No path left to follow: stop as at the end of one.
    if (!waypoints || current < 0 || size_t(current) >= waypoints->size()) {
        start = false;
        return;
    }
    const engine::Vector3 ball = Owner()->Position();
    const engine::Vector3 waypoint = (*waypoints)[size_t(current)];
    // A waypoint level with or behind the ball in z also counts as reached: at z 5.2 the ball
    // passes over one at z 5 and does not turn back.
    if (engine::Distance(waypoint, ball) < WPradius || waypoint.z <= ball.z) {
        ++current;
        if (size_t(current) >= waypoints->size()) {
            start = false;
            engine::Destroy(this, 0.01f);
            return;
        }
    }
    const float step = speed * engine::Engine::Current().Time().deltaTime;
    Owner()->SetPosition(engine::MoveTowards(ball, (*waypoints)[size_t(current)], step));
}

void Ball::OnDestroy() {
    start = false;
}

}  // namespace game
