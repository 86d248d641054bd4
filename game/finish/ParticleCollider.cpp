#include "game/finish/ParticleCollider.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/stack/Box.h"

namespace game {

PD_COMPONENT(ParticleCollider,
             "A finish collector: completes a won level and opens the boxes that enter it.") {
    fields.Add("_playerSide", &ParticleCollider::_playerSide);
}

void ParticleCollider::SetColliderEnabled(bool enabled) {
    if (auto* collider = Owner()->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void ParticleCollider::Start() {
    SetColliderEnabled(false);
    FinishZone::onFinishEnd.Subscribe<&ParticleCollider::FinishEnd>(this);
}

void ParticleCollider::OnDestroy() {
    FinishZone::onFinishEnd.Unsubscribe<&ParticleCollider::FinishEnd>(this);
}

void ParticleCollider::FinishEnd(int, int) {
    SetColliderEnabled(true);
}

void ParticleCollider::OnTriggerEnter(engine::Collider& other) {
    if (const Box* entered = Box::Of(other)) {
        const std::vector<Box*> boxes = engine::Engine::Current().FindObjectsOfType<Box>();
        const auto place = std::find(boxes.begin(), boxes.end(), entered);
        const engine::Handle<engine::SceneObject> delivered(other.Owner());
        if (place != boxes.end())
            GameManager::Invoke(
                this,
                [this, delivered] {
                    // A box gone with its object has nothing left to open.
                    if (!delivered) return;
                    CollisionEnter.Raise(delivered.Get());
                    ++d;
                },
                float(place - boxes.begin()) * kDeliveryInterval);
    }
    // Only a race still being run is completed here: a contact that comes
    // after the level was completed, continued, replayed or dismissed (the
    // old level stays on screen for the frames of the next load) must not
    // complete it again and advance the level a second time.
    if (GameManager::IsLevelStarted()) GameManager::SetLevelState(LevelState::LevelCompleted);
}

}  // namespace game
