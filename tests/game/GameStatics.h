/*
 * Empties the game's class-wide state so that tests sharing one process do not see each other's
 * leftovers. It drops subscribers without telling them, so call it when no game objects are alive
 * that still rely on their subscriptions, as before an engine is built or after it is destroyed. A
 * new static event needs its own entry here, or its subscribers carry over into the next test.
 */
#pragma once

#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/finish/ParticleCollider.h"
#include "game/runners/SameSpeedZone.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/ShootControl.h"
#include "game/stack/Box.h"
#include "game/stack/StackManager.h"
#include "game/track/AimTarget.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/SimpleTrigger.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "game/ui/CompleteCanvas.h"
#include "game/ui/FailCanvas.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/ResourceButton.h"
#include "game/ui/UIController.h"

namespace game::testing {

// Every static of the game back to a fresh process's: the game state, the
// shared stack and the subscribers of every class-wide event.
inline void ResetGameStatics() {
    GameManager::ResetStatics();
    // The stack outlives any engine, so its entries would otherwise still be listed in the next
    // test.
    StackManager::sharedStack.clear();
    Box::onBoxCollect.Clear();
    SameSpeedZone::onSlowDown.Clear();
    FinishZone::onFinishStart.Clear();
    FinishZone::onFinishEnd.Clear();
    ParticleCollider::CollisionEnter.Clear();
    AimTarget::onCollide.Clear();
    CrossZone::onCrossZone.Clear();
    CrossZone::onCrossZoneExit.Clear();
    HoleZone::onFallDown.Clear();
    SimpleTrigger::TriggerEnter.Clear();
    StopZone::onStopZoneEnter.Clear();
    SwichableWall::onFail.Clear();
    WallZone::onWallEnter.Clear();
    WallZone::onBreak.Clear();
    ShootControl::onThrow.Clear();
    CannonControl::onThrow.Clear();
    // The list works only because these events all have one type; an event of another type needs a
    // Clear call of its own.
    for (auto* event :
         {&UIController::onMainAction, &UIController::onStartAction, &UIController::onReplayAction,
          &UIController::onLevelPause, &UIController::onLevelResume,
          &UIController::onContinueAction, &UIController::onReviewAction,
          &CompleteCanvas::onReplayAction, &FailCanvas::onReplayAction, &GameCanvas::onMagnet,
          &GameCanvas::onShake, &GameCanvas::onLevelSkip})
        event->Clear();
    ResourceButton::onUseResource.Clear();
    ResourceButton::onOutOfResource.Clear();
}

}  // namespace game::testing
