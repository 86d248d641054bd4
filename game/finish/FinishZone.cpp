/*
 * Turns the end of the race into a result. A box of the user's side entering sets a flag and
 * raises an event that puts both runners' speed to 0; from then on this zone moves them, a step
 * per frame, to the slots their scores select. Once both have arrived the scores are compared a
 * single time, and the outcome leaves as an event or as a failed level.
 */
#include "game/finish/FinishZone.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/stack/Box.h"

namespace game {

PD_COMPONENT(FinishZone, "The finish: draws both runners onto their slots and decides the race.") {
    fields.Add("player", &FinishZone::player);
    fields.Add("secondPlayer", &FinishZone::secondPlayer);
    fields.Add("finishZones", &FinishZone::finishZones);
    fields.Add("speed", &FinishZone::speed);
    fields.Add("levelProgress", &FinishZone::levelProgress);
}

void FinishZone::OnTriggerEnter(engine::Collider& other) {
    // The zone spans both roads, and the rival's boxes are tagged "Player"
    // too: the side of the box tells whose they are.
    const Box* box = Box::Of(other);
    if (!box || box->playerSide != PlayerSide::Player) return;
    // Further boxes of the user's raise the event again, so its handlers have to bear repeats.
    isFinished = true;
    onFinishStart.Raise();
}

// An empty list or a missing slot gives false, which leaves the race undecided. With five slots, a
// score of 7 takes entry 4.
bool FinishZone::MoveToSlot(engine::SceneObject& runner, int filledBoxes, float deltaTime) const {
    if (finishZones.empty()) return false;
    // A count beyond the last slot takes the last slot.
    const size_t index = size_t(std::clamp(filledBoxes, 0, int(finishZones.size()) - 1));
    const engine::SceneObject* slot = finishZones[index].Get();
    if (!slot) return false;
    const engine::Vector3 position = runner.Position();
    // The runner keeps its own x and y and so stays on its road; for a slot at z 20 it halts at
    // 19.65.
    const engine::Vector3 target{position.x, position.y, slot->Position().z - kSlotApproach};
    runner.SetPosition(engine::MoveTowards(position, target, speed * deltaTime));
    return (runner.Position() - target).SqrMagnitude() < engine::kSamePlaceSqrDistance;
}

void FinishZone::Update() {
    if (GameManager::IsLevelCompleted() || GameManager::IsLevelFailed() || !isFinished) return;
    const float deltaTime = engine::Engine::Current().Time().deltaTime;
    if (Player* user = player.Get();
        user && MoveToSlot(*user->Owner(), user->filledBoxes, deltaTime))
        playerFinished = true;
    if (SecondPlayer* rival = secondPlayer.Get();
        rival && MoveToSlot(*rival->Owner(), rival->filledBoxes, deltaTime))
        secondPlayerFinished = true;
    if (isFinishEnd || !playerFinished || !secondPlayerFinished) return;

    // Set before the outcome goes out, because Update keeps running and would otherwise decide
    // again in the next frame.
    isFinishEnd = true;
    // The user needs at least one filled box to win: 3 to 3 is a win, 0 to 0 a loss.
    const int p = player ? player->filledBoxes : 0;
    const int s = secondPlayer ? secondPlayer->filledBoxes : 0;
    // A tie is the user's win.
    if (p != 0 && p >= s) {
        onFinishEnd.Raise(p, s);
    } else if (!GameManager::IsLevelFailed()) {
        GameManager::SetLevelState(LevelState::LevelFailed);
    }
}

}  // namespace game
