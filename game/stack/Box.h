#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/stack/FakeParticles.h"
#include "game/stack/StackItem.h"

namespace game {

// The collectible of the race: joins the stack of the runner's box or stacked
// box that touches it, taking over its side and colour; fills at a stop zone's
// signal and opens with a toy burst at the finish.
class Box : public engine::Behaviour {
public:
    // The side the picked-up box counts for from now on.
    static inline engine::StaticEvent<PlayerSide> onBoxCollect;

    PlayerSide playerSide = PlayerSide::Player;
    engine::Handle<engine::Animator> animator;
    // Without one the box is never picked up.
    engine::Handle<StackItem> stackItem;
    engine::Handle<FakeParticles> fakeParticle;
    bool isFilled = false;
    // The visible body; its renderer's shared material is the side's colour.
    engine::Handle<engine::SceneObject> boxMesh;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Gravity off, empty, idle animation; runs only when the box starts.
    void Reset();
    void StopZoneEnter(float delay, engine::SceneObject* box);
    // Opens this box when the reported box is filled and shares its toy burst.
    void StartPartiles(engine::SceneObject* obj);

    // The box that a collider belongs to, if any.
    static Box* Of(const engine::Collider& collider);

private:
    void SetTrigger(const char* trigger);
};

}  // namespace game
