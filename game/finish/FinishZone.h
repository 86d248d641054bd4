#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Player;
class SecondPlayer;

// The finish, across both roads: once a box of the user's side enters, both
// runners are drawn onto the
// slot their filled boxes select, and when both stand there the race is
// decided: a loss fails the level, a win raises onFinishEnd.
class FinishZone : public engine::Behaviour {
public:
    static inline engine::StaticEvent<> onFinishStart;
    // (user's filledBoxes, rival's filledBoxes), when the user wins.
    static inline engine::StaticEvent<int, int> onFinishEnd;

    engine::Handle<Player> player;
    engine::Handle<SecondPlayer> secondPlayer;
    // Entry i is the slot of a runner with i filled boxes; only its z is used.
    std::vector<engine::Handle<engine::SceneObject>> finishZones;
    float speed = 2.0f;
    int levelProgress = 0;
    bool isFinished = false;
    bool isFinishEnd = false;
    bool playerFinished = false;
    bool secondPlayerFinished = false;

    // Runners stop this far short of their slot's z.
    static constexpr float kSlotApproach = 0.35f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    // One step onto the slot of `filledBoxes`; true once the runner stands on it.
    bool MoveToSlot(engine::SceneObject& runner, int filledBoxes, float deltaTime) const;
};

}  // namespace game
