#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The user's throwing: while the level runs, each new touch throws one toy
// from the launch point at the touched target, or at a point on the touch's
// line of sight; the displayed toy always shows the one thrown next.
class ShootControl : public engine::Behaviour {
public:
    // A toy left the hand (for the game's feedback sounds).
    static inline engine::StaticEvent<> onThrow;
    // Turns touches into world points; the aiming ray starts at its position.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::Animator> ballAnimator;
    // The launch point.
    engine::Handle<engine::SceneObject> aimTransform;
    // Not read: the ray's mask is made from the layer name at each throw.
    int layerMask = 0;
    // Shows the next toy: its mesh, material and size.
    engine::Handle<engine::SceneObject> playerToy;
    std::vector<engine::AssetRef<engine::Template>> toys;
    engine::AssetRef<engine::Template> currentToy;
    // The last throw, from the launch point to the aim point, before scaling.
    engine::Vector3 force;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void MoveAim(const engine::Touch& touch);
    void Shoot(engine::Vector3 force);
    void RandomToy();

    engine::Vector3 heldScale_ = engine::Vector3::One();  // the display's authored scale
};

}  // namespace game
