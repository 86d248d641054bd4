#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LineDrawer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextLabel.h"

namespace game {

// A cannon turned by the "Move" action that, while the screen or the primary
// button is held, previews a ballistic arc towards its aim marker and fires
// a ball along that preview at once and every `fireInterval` (0.7 s unless a
// level sets it).
class CannonControl : public engine::Behaviour {
public:
    // A ball was fired (for the game's feedback sounds).
    static inline engine::StaticEvent<> onThrow;
    engine::Handle<engine::TextLabel> text;  // not read
    float maxX = 90.0f;                      // yaw at full sideways deflection, degrees
    float maxY = 90.0f;                      // pitch at full upward deflection, degrees
    engine::Handle<engine::PlayerInput> playerInput;
    // Owned by the action set of playerInput, on this same object.
    engine::InputAction* playerMove = nullptr;
    engine::InputAction* playerTouch = nullptr;
    engine::Handle<engine::LineDrawer> _lineRenderer;
    std::vector<engine::Vector3> trajectoryPoints;
    // Rewritten in place every frame; every fired ball flies along this same array.
    std::shared_ptr<std::vector<engine::Vector3>> trajectoryPointsArray;
    static constexpr int trajectorySegments = 15;
    engine::Handle<engine::SceneObject> aim;
    engine::AssetRef<engine::Template> ball;
    engine::Handle<engine::SceneObject> cursor;  // kept hidden
    float forceMultipliyer = 0.0f;
    // Seconds between balls while the press is held: a later level shortens
    // it, so that a press held a little too long fires the second ball that
    // switches the target back.
    float fireInterval = kDefaultFireInterval;
    static constexpr float kDefaultFireInterval = 0.7f;
    // Shorter than this, a held press would pour out balls.
    static constexpr float kShortestFireInterval = 0.1f;
    engine::Vector3 forceVector;
    bool isShooting = false;
    // The running firing routine's number, 0 for none; a routine whose number
    // is no longer here ends at its next wake-up without firing.
    uint64_t shootRoutine = 0;
    uint32_t layerMask = 0;
    engine::Handle<engine::Camera> cam;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Writes the value of an input callback to the log; nothing subscribes it.
    void Touch(const engine::InputAction::CallbackContext& context);

private:
    void CannonRotateControl();
    void CannonShootControl();
    void UpdateTrajectory(engine::Vector3 forceVector, float mass, engine::Vector3 startingPoint);
    void Shoot(engine::Vector3 force);
    engine::Routine OnShoot(uint64_t routine);

    uint64_t routinesStarted_ = 0;
};

}  // namespace game
