/*
 * Adds the user's own rules to the shared run: events change the road, the score or the level's
 * outcome. A speed of 0 is the signal for standing still. Update skips the run on it, and the
 * runner moves again once a handler or a delayed call restores the base speed.
 */
#include "game/runners/Player.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/runners/SecondPlayer.h"
#include "game/stack/Box.h"

namespace game {

PD_COMPONENT(Player, "The user's runner.") {
    fields.Add("secondPlayer", &Player::secondPlayer);
    fields.Add("boxRef", &Player::boxRef);
    fields.Add("speed", &Player::speed);
    fields.Add("roads", &Player::roads);
}

void Player::Start() {
    playerSide = PlayerSide::Player;
    SubscribeAll();
    currentSpeed = speed;
    TakeStartPlace();
    // Has to follow TakeStartPlace, which fills in _roadX0; the user begins on the first road.
    roadX = _roadX0;
}

void Player::OnDestroy() {
    UnsubscribeAll();
}

void Player::Update() {
    if (!GameManager::IsLevelStarted() || currentSpeed == 0.0f) return;
    // Without a rival there is no one to catch up with.
    const float rivalZ = secondPlayer ? secondPlayer->Owner()->Position().z : Owner()->Position().z;
    Run(speed, rivalZ);
}

void Player::LevelStateChanged(LevelState currentState) {
    switch (currentState) {
        case LevelState::LevelStarted:
            currentSpeed = speed;
            break;
        case LevelState::LevelIdle:
            // Rewinding zMove is enough: the next Run writes the object's z from it.
            zMove = defaultZMove;
            currentSpeed = 0;
            break;
        case LevelState::LevelCompleted:
        case LevelState::LevelFailed:
            currentSpeed = 0;
            break;
    }
}

void Player::SwapRoad(bool isSwitched, engine::SceneObject* obj) {
    if (CarriesBoxOfSide(obj, PlayerSide::Player) && isSwitched) SwitchRoad(_roadX0, _roadX1);
}

void Player::StopZoneEnter(float delay, engine::SceneObject* obj) {
    if (!IsOwnBox(obj)) return;
    currentSpeed = 0;
    // The score counts at once, not when the stop is over.
    ++filledBoxes;
    GameManager::Invoke(
        this, [this] { currentSpeed = speed; }, delay);
}

void Player::onHoleZoneWithObject(engine::SceneObject* obj) {
    // Holes and both kinds of wall report here, so one mishap can arrive more than once; a level
    // that has already failed is not failed again.
    if (!GameManager::IsLevelFailed() && CarriesBoxOfSide(obj, PlayerSide::Player))
        GameManager::SetLevelState(LevelState::LevelFailed);
}

void Player::onHoleZone() {
    if (!GameManager::IsLevelFailed()) GameManager::SetLevelState(LevelState::LevelFailed);
}

}  // namespace game
