#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace game {

// The game camera: glides after the user's runner with the pose of the road
// it is on (the side of x = 0 picks left or right) and turns to the finish
// view from the finish start until the level returns to idle.
class CameraFollow : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> _player;
    // Replaced every frame by the side rule.
    engine::Vector3 _playerOffset{0, 0, -3};
    // Fraction of the remaining distance per second.
    float _followSpeed = 1.1f;
    engine::Vector3 originalAngles;
    // Shake settings: kept for the level authors, the camera does not shake.
    engine::Handle<engine::SceneObject> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    engine::Vector3 originalPos;
    engine::Vector3 leftAngles;
    engine::Vector3 rightAngles;
    engine::Vector3 offsetLeft;
    engine::Vector3 offsetRight;
    // Subtracted from the side angles during the finish.
    engine::Vector3 finishRotationAngles;
    // Mirrored across the roads in x; y and z negated on both.
    engine::Vector3 finishOffset;
    float rotationSpeed = 0;
    engine::Vector3 currentRotationAngles;
    bool isFinish = false;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void LevelStateChanged(LevelState currentState);
    void FinishStart();
    // Sets the shake's length; nothing in the game calls it.
    void CollideObstacle(bool resuceStack);

private:
    void ApplySideRule(engine::Vector3 runner);
};

}  // namespace game
