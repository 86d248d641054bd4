/*
 * Runs the rival without input: its speed and roads come from the user's runner, and distance sets
 * off its throws. Update watches one target at a time, the one at shootIndex, and FakeShoot
 * launches a ball and moves the index on, so targets should be listed in the order the rival meets
 * them. Stops on the way go through StopFor, which also schedules the restart. Each ball flies by
 * itself along a waypoint list lent from a pool kept here.
 */
#include "game/runners/SecondPlayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/shooting/Ball.h"
#include "game/stack/Box.h"

namespace game {

PD_COMPONENT(SecondPlayer, "The rival runner, which throws balls at its targets.") {
    fields.Add("ballTemplate", &SecondPlayer::ballTemplate);
    fields.Add("ballAnimator", &SecondPlayer::ballAnimator);
    fields.Add("boxRef", &SecondPlayer::boxRef);
    fields.Add("player", &SecondPlayer::player);
    fields.Add("aimTargets", &SecondPlayer::aimTargets);
}

namespace {

constexpr size_t kTrackedTargets = 10;

}  // namespace

float SecondPlayer::BaseSpeed() const {
    // Without the user's runner the rival has no speed and stands still.
    return player ? player->speed : 0.0f;
}

void SecondPlayer::Start() {
    playerSide = PlayerSide::SecondPlayer;
    // A ball flies for a while after the next is thrown: a few lists, made now.
    for (int i = 0; i < 3; ++i) FreeBallPath();
    // The roads must be copied before TakeStartPlace reads their x; in the reverse order both
    // would come out as 0.
    if (player) roads = player->roads;
    SubscribeAll();
    TakeStartPlace();
    currentSpeed = BaseSpeed();
    // The rival begins on the second road, opposite the user.
    roadX = _roadX1;
    // Ten entries, or one per target where more are authored, so no target
    // reads past the end.
    aimTargetUsed.assign(std::max(kTrackedTargets, aimTargets.size()), false);
}

void SecondPlayer::OnDisable() {
    UnsubscribeAll();
}

void SecondPlayer::Update() {
    // Throwing is handled before the movement check, so a rival halted at a zone can still throw.
    const size_t index = size_t(shootIndex);
    if (shootIndex >= 0 && index < aimTargets.size() && index < aimTargetUsed.size() &&
        !aimTargetUsed[index]) {
        const engine::SceneObject* target = aimTargets[index].Get();
        if (target && engine::Distance(Owner()->Position(), target->Position()) <= kThrowRange) {
            aimTargetUsed[index] = true;
            FakeShoot();
        }
    }
    if (!GameManager::IsLevelStarted() || currentSpeed == 0.0f) return;
    // With no user to compare with, its own z is used, which counts as not behind and ends a
    // catch-up.
    const float userZ = player ? player->Owner()->Position().z : Owner()->Position().z;
    Run(BaseSpeed(), userZ);
}

void SecondPlayer::FakeShoot() {
    if (shootIndex < 0 || size_t(shootIndex) >= aimTargets.size()) return;
    if (ballAnimator) ballAnimator->SetTrigger("Shoot");
    GameManager::Invoke(
        this,
        [this] {
            // Checked again because the animator may be gone by the time the delayed call runs.
            if (ballAnimator) ballAnimator->SetTrigger("Prepare");
        },
        0.01f);

    const engine::SceneObject* target = aimTargets[size_t(shootIndex)].Get();
    if (ballTemplate && target) {
        const engine::Vector3 from = Owner()->Position();
        const engine::Vector3 to = target->Position();
        // Made at the rival's world position with no world rotation, under the rival's parent.
        engine::SceneObject* parent = Owner()->Parent();
        // The inverse of this rotation cancels the parent's: under a parent turned by 90 degrees
        // the copy gets -90 and ends up unrotated in the world.
        const engine::Quaternion parentRotation =
            parent ? parent->Rotation() : engine::Quaternion::Identity();
        engine::SceneObject* copy =
            engine::Instantiate(*ballTemplate, parent ? parent->InverseTransformPoint(from) : from,
                                parentRotation.Inverse(), parent);
        if (Ball* ball = copy->GetComponent<Ball>()) {
            std::shared_ptr<std::vector<engine::Vector3>> path = FreeBallPath();
            path->assign({from, to});
            // The ball now holds the list alongside the pool, which marks it as taken until the
            // ball lets go of it. The path has to be in place before the ball starts to move.
            ball->positions = std::move(path);
            ball->Shoot(to - from);
        }
        // The ball may have destroyed itself at the end of its path before this call is due, so a
        // handle is kept and not a raw pointer.
        const engine::Handle<engine::SceneObject> thrown(copy);
        GameManager::Invoke(
            this, [thrown] { engine::Destroy(thrown.Get()); }, kBallLifetime);
    }
    ++shootIndex;
}

std::shared_ptr<std::vector<engine::Vector3>> SecondPlayer::FreeBallPath() {
    // A use count of 1 means that only the pool holds the list. Returning a copy raises it to 2,
    // so the same list is not handed out twice; a new one is made only when all are held.
    for (const auto& path : ballPaths_)
        if (path.use_count() == 1) return path;
    auto made = std::make_shared<std::vector<engine::Vector3>>();
    made->reserve(2);
    ballPaths_.push_back(made);
    return made;
}

void SecondPlayer::StopFor(float seconds) {
    currentSpeed = 0;
    GameManager::Invoke(
        this, [this] { currentSpeed = BaseSpeed(); }, seconds);
}

// Completed and failed levels need no case here, as Update runs the rival only while the level is
// started.
void SecondPlayer::LevelStateChanged(LevelState currentState) {
    if (currentState == LevelState::LevelStarted) {
        currentSpeed = BaseSpeed();
    } else if (currentState == LevelState::LevelIdle) {
        zMove = defaultZMove;
        currentSpeed = 0;
    }
}

void SecondPlayer::SwapRoad(bool isSwitched, engine::SceneObject* obj) {
    if (!CarriesBoxOfSide(obj, PlayerSide::SecondPlayer) || !isSwitched) return;
    StopFor(kStopSeconds);
    // The arguments are in the opposite order to the user's, because the rival's home road is the
    // second one.
    SwitchRoad(_roadX1, _roadX0);
}

void SecondPlayer::StopZoneEnter(float delay, engine::SceneObject* obj) {
    if (!IsOwnBox(obj)) return;
    ++filledBoxes;
    StopFor(delay);
}

void SecondPlayer::onHoleZoneWithObject(engine::SceneObject* obj) {
    // A hole or wall costs the rival only a short stop; it does not end the level.
    if (CarriesBoxOfSide(obj, PlayerSide::SecondPlayer)) StopFor(kStopSeconds);
}

void SecondPlayer::onHoleZone() {
    engine::Log::Write("SecondPlayer Fail");
}

}  // namespace game
