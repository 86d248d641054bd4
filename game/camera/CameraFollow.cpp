/*
 * Moves the camera after the runner, with angles and an offset chosen by the side of the road.
 * Events only switch the finish mode on and off; each Update derives the target pose anew from
 * that flag and the runner's position, then eases the camera part of the way towards it. Start
 * must run before the level events matter, since it subscribes to them and stores the angles a
 * reset returns to.
 */
#include "game/camera/CameraFollow.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"

namespace game {

PD_COMPONENT(CameraFollow, "The game camera that follows the user's runner.") {
    fields.Add("_player", &CameraFollow::_player);
    fields.Add("_followSpeed", &CameraFollow::_followSpeed);
    fields.Add("camTransform", &CameraFollow::camTransform);
    fields.Add("shakeDuration", &CameraFollow::shakeDuration);
    fields.Add("shakeAmount", &CameraFollow::shakeAmount);
    fields.Add("decreaseFactor", &CameraFollow::decreaseFactor);
    fields.Add("leftAngles", &CameraFollow::leftAngles);
    fields.Add("rightAngles", &CameraFollow::rightAngles);
    fields.Add("offsetLeft", &CameraFollow::offsetLeft);
    fields.Add("offsetRight", &CameraFollow::offsetRight);
    fields.Add("finishRotationAngles", &CameraFollow::finishRotationAngles);
    fields.Add("finishOffset", &CameraFollow::finishOffset);
    fields.Add("rotationSpeed", &CameraFollow::rotationSpeed);
}

void CameraFollow::Start() {
    GameManager::onLevelStateChanged.Subscribe<&CameraFollow::LevelStateChanged>(this);
    FinishZone::onFinishStart.Subscribe<&CameraFollow::FinishStart>(this);
    originalAngles = Owner()->EulerAngles();
    isFinish = false;
    currentRotationAngles = originalAngles;
}

// Mirrors Start, so that the events hold no subscription to a destroyed camera.
void CameraFollow::OnDestroy() {
    GameManager::onLevelStateChanged.Unsubscribe<&CameraFollow::LevelStateChanged>(this);
    FinishZone::onFinishStart.Unsubscribe<&CameraFollow::FinishStart>(this);
}

// Only the return to idle ends the finish view. The restored angles last until the next Update
// with a runner, which sets them by side again.
void CameraFollow::LevelStateChanged(LevelState currentState) {
    if (currentState != LevelState::LevelIdle) return;
    isFinish = false;
    currentRotationAngles = originalAngles;
}

void CameraFollow::FinishStart() {
    isFinish = true;
}

void CameraFollow::CollideObstacle(bool resuceStack) {
    shakeDuration = resuceStack ? 0.1f : 0.2f;
}

// Sets the target angles and offset but does not move the camera.
void CameraFollow::ApplySideRule(engine::Vector3 runner) {
    const engine::Vector3 f = finishOffset;
    // x = 0 counts as the left road.
    const bool right = runner.x > 0.0f;
    const engine::Vector3 sideAngles = right ? rightAngles : leftAngles;
    if (isFinish) {
        currentRotationAngles = sideAngles - finishRotationAngles;
        // With a finishOffset of (2, -3, 4) the left road gets (2, 3, -4) and the right road (-2,
        // 3, -4).
        _playerOffset = {right ? -f.x : f.x, -f.y, -f.z};
    } else {
        currentRotationAngles = sideAngles;
        _playerOffset = right ? offsetRight : offsetLeft;
    }
}

void CameraFollow::Update() {
    const engine::SceneObject* runner = _player.Get();
    // Without a runner the camera keeps its pose.
    if (!runner) return;
    const engine::Vector3 r = runner->Position();
    // Must come before the moves below, which read the angles and offset it sets.
    ApplySideRule(r);
    const float deltaTime = engine::Engine::Current().Time().deltaTime;
    engine::SceneObject& camera = *Owner();
    // Covers a share of the remaining distance, so the camera slows as it gets near: at speed 1.1
    // and 1/60 s a frame covers about 1.8 percent.
    camera.SetPosition(
        engine::Lerp(camera.Position(), r + _playerOffset, deltaTime * _followSpeed));
    // With rotationSpeed at its default of 0 the camera does not turn.
    camera.SetRotation(engine::Slerp(engine::Quaternion::Euler(camera.EulerAngles()),
                                     engine::Quaternion::Euler(currentRotationAngles),
                                     deltaTime * rotationSpeed));
}

}  // namespace game
