#pragma once

#include "engine/content/AssetRef.h"
#include "engine/events/StaticEvent.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A shootable target beside the track: every thrown object that hits it is
// used up and flips the target, and the track elements that name it follow.
class AimTarget : public engine::Behaviour {
public:
    // (state after the hit, the target that was hit).
    static inline engine::StaticEvent<bool, AimTarget*> onCollide;

    bool isSwitched = false;
    engine::AssetRef<engine::Material> defaultMaterial;
    engine::AssetRef<engine::Material> activeMaterial;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Off, with the default look.
    void Reset();
    void swithTarget();

private:
    void ShowMaterial(const engine::AssetRef<engine::Material>& material);
};

}  // namespace game
