/*
 * Holds the movement and the event wiring common to both runners. A runner calls SubscribeAll and
 * TakeStartPlace when it starts, then Run in each frame in which it moves. Events in between only
 * change fields such as currentSpeed, speedUp and roadX, and the next Run turns those into a
 * position. Run takes z from zMove and not from the object, so a z set elsewhere is overwritten.
 */
#include "game/runners/RoadRunner.h"

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/runners/SameSpeedZone.h"
#include "game/stack/Box.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"

namespace game {

namespace {

float RoadXOf(const std::vector<engine::Handle<engine::SceneObject>>& roads, size_t index) {
    return index < roads.size() && roads[index] ? roads[index]->Position().x : 0.0f;
}

}  // namespace

// The handlers are named through the base class, but the virtual ones still reach each runner's
// own override.
void RoadRunner::SubscribeAll() {
    GameManager::onLevelStateChanged.Subscribe<&RoadRunner::LevelStateChanged>(this);
    CrossZone::onCrossZone.Subscribe<&RoadRunner::SwapRoad>(this);
    StopZone::onStopZoneEnter.Subscribe<&RoadRunner::StopZoneEnter>(this);
    HoleZone::onFallDown.Subscribe<&RoadRunner::onHoleZoneWithObject>(this);
    WallZone::onWallEnter.Subscribe<&RoadRunner::onHoleZoneWithObject>(this);
    SwichableWall::onFail.Subscribe<&RoadRunner::onHoleZoneWithObject>(this);
    FinishZone::onFinishStart.Subscribe<&RoadRunner::FinishStart>(this);
    SameSpeedZone::onSlowDown.Subscribe<&RoadRunner::SlowDownZone>(this);
    Box::onBoxCollect.Subscribe<&RoadRunner::CollectBox>(this);
}

// Mirrors SubscribeAll line by line. A subscription added there needs its counterpart here, or the
// event could still call a runner that is gone.
void RoadRunner::UnsubscribeAll() {
    GameManager::onLevelStateChanged.Unsubscribe<&RoadRunner::LevelStateChanged>(this);
    CrossZone::onCrossZone.Unsubscribe<&RoadRunner::SwapRoad>(this);
    StopZone::onStopZoneEnter.Unsubscribe<&RoadRunner::StopZoneEnter>(this);
    HoleZone::onFallDown.Unsubscribe<&RoadRunner::onHoleZoneWithObject>(this);
    WallZone::onWallEnter.Unsubscribe<&RoadRunner::onHoleZoneWithObject>(this);
    SwichableWall::onFail.Unsubscribe<&RoadRunner::onHoleZoneWithObject>(this);
    FinishZone::onFinishStart.Unsubscribe<&RoadRunner::FinishStart>(this);
    SameSpeedZone::onSlowDown.Unsubscribe<&RoadRunner::SlowDownZone>(this);
    Box::onBoxCollect.Unsubscribe<&RoadRunner::CollectBox>(this);
}

bool RoadRunner::CarriesBoxOfSide(const engine::SceneObject* obj, PlayerSide side) {
    const Box* box = obj ? obj->GetComponent<Box>() : nullptr;
    return box && box->playerSide == side;
}

void RoadRunner::CollectBox(PlayerSide side) {
    if (side == playerSide) ++collectedBoxes;
}

void RoadRunner::FinishStart() {
    currentSpeed = 0;
}

// Neither argument is looked at: one contact sets the flag on both runners, and the next Run
// clears it on the one that is not behind.
void RoadRunner::SlowDownZone(engine::SceneObject*, engine::SceneObject*) {
    speedUp = true;
}

bool RoadRunner::IsOwnBox(const engine::SceneObject* obj) const {
    // Without a boxRef no box counts as the runner's own, so stop zones have no effect on it.
    return boxRef && CarriesBoxOfSide(obj, boxRef->playerSide);
}

void RoadRunner::TakeStartPlace() {
    defaultZMove = zMove = Owner()->Position().z;
    _roadX0 = RoadXOf(roads, 0);
    _roadX1 = RoadXOf(roads, 1);
}

void RoadRunner::Run(float baseSpeed, float otherZ) {
    engine::SceneObject& runner = *Owner();
    if (speedUp) {
        if (otherZ > runner.Position().z) {
            // From a base speed of 1, three frames behind give a speed of 4; the first frame level
            // or ahead puts it back to 1.
            currentSpeed += 1.0f;
        } else {
            speedUp = false;
            currentSpeed = baseSpeed;
        }
    }
    const float deltaTime = engine::Engine::Current().Time().deltaTime;
    zMove += deltaTime * currentSpeed;
    const float x = runner.Position().x;
    // At speed 3 and a frame of 0.02 s, c is 0.02, so a runner 2 units from its road moves 0.04
    // sideways. The steps shrink as it gets closer, and the clamp keeps a long frame from
    // overshooting the road.
    const float c = engine::Clamp01(deltaTime * currentSpeed / 3.0f);
    runner.SetPosition({x + (roadX - x) * c, 0.0f, zMove});
}

}  // namespace game
