#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace game {

class Box;

// What the two runners share: the run along z and the ease onto a road's x,
// the catch-up, the box counts and the handlers that act alike for both.
class RoadRunner : public engine::Behaviour {
public:
    PlayerSide playerSide = PlayerSide::Player;
    // The runner's own box; its side identifies the runner's boxes at stop zones.
    engine::Handle<Box> boxRef;
    // Only the x of entries 0 and 1 is used.
    std::vector<engine::Handle<engine::SceneObject>> roads;
    // The x the runner eases towards.
    float roadX = 0;
    float _roadX0 = 0;
    float _roadX1 = 0;
    float zMove = 0;
    float defaultZMove = 0;
    // 0 means stopped.
    float currentSpeed = 0;
    // A catch-up zone's speed-up is in effect.
    bool speedUp = false;
    int collectedBoxes = 0;
    // The score, and the index of the finish slot.
    int filledBoxes = 0;

    void CollectBox(PlayerSide side);
    void FinishStart();
    void SlowDownZone(engine::SceneObject* obj, engine::SceneObject* zone);
    // The handlers whose rules differ between the two runners.
    virtual void LevelStateChanged(LevelState currentState) = 0;
    virtual void SwapRoad(bool isSwitched, engine::SceneObject* obj) = 0;
    virtual void StopZoneEnter(float delay, engine::SceneObject* obj) = 0;
    virtual void onHoleZoneWithObject(engine::SceneObject* obj) = 0;
    // `obj` carries a box of that side.
    static bool CarriesBoxOfSide(const engine::SceneObject* obj, PlayerSide side);

protected:
    // The nine subscriptions both runners make, in this order: level state,
    // crossing, stop zone, hole, breakable wall, movable wall, finish start,
    // catch-up zone, box pick-up.
    void SubscribeAll();
    void UnsubscribeAll();
    // `obj` carries a box of the same side as boxRef.
    bool IsOwnBox(const engine::SceneObject* obj) const;
    // The start z and both roads' x (0 for a missing road).
    void TakeStartPlace();
    // One frame: the catch-up (1 more per frame, not per second, while behind
    // `otherZ`; back to `baseSpeed` at once when not), then forward along z and
    // a third of the speed's share of the way over to the road.
    void Run(float baseSpeed, float otherZ);
    // Goes to `to` from `from`, and back to `from` from anywhere else.
    void SwitchRoad(float from, float to) { roadX = roadX == from ? to : from; }
};

}  // namespace game
