/*
 * Carries a box from pickup through filling to opening, driven by a trigger contact and two static
 * events. Those events reach all subscribed boxes, so each handler first checks whether the signal
 * concerns its own box. isFilled links the stages: the stop zone sets it, and the finish opens
 * boxes only when the reported box has it set.
 */
#include "game/stack/Box.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/finish/ParticleCollider.h"
#include "game/track/StopZone.h"

namespace game {

PD_COMPONENT(Box,
             "A collectible box: picked up into a runner's stack, filled at stop zones, opened at "
             "the finish.") {
    fields.Add("playerSide", &Box::playerSide);
    fields.Add("animator", &Box::animator);
    fields.Add("stackItem", &Box::stackItem);
    fields.Add("fakeParticle", &Box::fakeParticle);
    fields.Add("boxMesh", &Box::boxMesh);
}

namespace {

engine::MeshRenderer* RendererOf(const engine::Handle<engine::SceneObject>& mesh) {
    return mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// Searches upwards from the collider's object, so a collider on a child part still leads to its
// box.
Box* Box::Of(const engine::Collider& collider) {
    return collider.Owner() ? collider.Owner()->GetComponentInParent<Box>() : nullptr;
}

void Box::Start() {
    StopZone::onStopZoneEnter.Subscribe<&Box::StopZoneEnter>(this);
    ParticleCollider::CollisionEnter.Subscribe<&Box::StartPartiles>(this);
    Reset();
}

void Box::OnDestroy() {
    // The static events outlive the box and would otherwise keep calling a destroyed object.
    StopZone::onStopZoneEnter.Unsubscribe<&Box::StopZoneEnter>(this);
    ParticleCollider::CollisionEnter.Unsubscribe<&Box::StartPartiles>(this);
}

void Box::Reset() {
    if (auto* body = Owner()->GetComponent<engine::RigidBody>()) body->SetUseGravity(false);
    isFilled = false;
    SetTrigger("Dym_Idle");
}

void Box::SetTrigger(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void Box::OnTriggerEnter(engine::Collider& other) {
    // AddToStack decides whether the contact is a pickup; on false the box keeps its side and
    // colour.
    if (!stackItem || !stackItem->AddToStack(other)) return;
    Box* toucher = Of(other);
    if (!toucher) return;
    playerSide = toucher->playerSide;
    engine::MeshRenderer* own = RendererOf(boxMesh);
    const engine::MeshRenderer* theirs = RendererOf(toucher->boxMesh);
    if (own && theirs) own->sharedMaterial = theirs->sharedMaterial;
    // Raised after the side is taken over, so subscribers get the new owner's side.
    onBoxCollect.Raise(playerSide);
}

// Fills once, since isFilled turns later signals away. With a delay of 2, Box_Fill starts at 0,
// Box_Close at 2 and Box_Idle_Close at 2.5, because the inner delay counts from the closing.
void Box::StopZoneEnter(float delay, engine::SceneObject* box) {
    if (box != Owner() || isFilled) return;
    isFilled = true;
    SetTrigger("Box_Fill");
    GameManager::Invoke(
        this,
        [this] {
            SetTrigger("Box_Close");
            GameManager::Invoke(
                this, [this] { SetTrigger("Box_Idle_Close"); }, 0.5f);
        },
        delay);
}

void Box::StartPartiles(engine::SceneObject* obj) {
    Box* reported = obj ? obj->GetComponent<Box>() : nullptr;
    // Tests the reported box's isFilled, not this one's, so an empty box that shares the effect
    // opens too.
    if (!reported) return;
    // Boxes without an effect count as sharing one.
    if (reported->fakeParticle.Get() != fakeParticle.Get() || !reported->isFilled) return;
    SetTrigger("Box_Open");
    GameManager::Invoke(
        this, [this] { SetTrigger("Dym_Idle"); }, 0.5f);
    // Each box that opens makes this call, but Init ignores repeats, so a shared effect bursts
    // once.
    if (FakeParticles* burst = reported->fakeParticle.Get()) burst->Init();
}

}  // namespace game
