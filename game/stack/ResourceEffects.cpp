/*
 * Carries out the two resource effects when the canvas raises their events. Magnet only collects
 * matching boxes into a list; Update then moves them towards the runner's box frame by frame and
 * drops each one once it is stacked. Shake does its work at once, on one entry of the shared
 * stack. Both do nothing unless the level is running.
 */
#include "game/stack/ResourceEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/ui/GameCanvas.h"

namespace game {

PD_COMPONENT(ResourceEffects,
             "Magnet pulls boxes ahead into the user's stack; Shakes drops the "
             "rival's top box.") {
    fields.Add("magnetReach", &ResourceEffects::magnetReach);
    fields.Add("roadHalfWidth", &ResourceEffects::roadHalfWidth);
    fields.Add("pullSpeed", &ResourceEffects::pullSpeed);
    fields.Add("magnetSound", &ResourceEffects::magnetSound);
    fields.Add("shakeSound", &ResourceEffects::shakeSound);
}

namespace {

// Takes the first Player the engine visits, or null when there is none.
const Player* User() {
    const Player* found = nullptr;
    engine::Engine::Current().ForEachObjectOfType<Player>([&found](Player* player) {
        if (!found) found = player;
    });
    return found;
}

void Play(engine::Handle<engine::AudioSource>& sound) {
    if (engine::AudioSource* source = sound.Get()) source->Play();
}

}  // namespace

void ResourceEffects::OnEnable() {
    GameCanvas::onMagnet.Subscribe<&ResourceEffects::Magnet>(this);
    GameCanvas::onShake.Subscribe<&ResourceEffects::Shake>(this);
    pulled_.clear();
}

void ResourceEffects::OnDisable() {
    GameCanvas::onMagnet.Unsubscribe<&ResourceEffects::Magnet>(this);
    GameCanvas::onShake.Unsubscribe<&ResourceEffects::Shake>(this);
    pulled_.clear();
}

void ResourceEffects::Magnet() {
    const Player* user = User();
    if (!user || !GameManager::IsLevelStarted()) return;
    const engine::Vector3 at = user->Owner()->Position();
    engine::Engine::Current().ForEachObjectOfType<Box>([&](Box* box) {
        StackItem* item = box->stackItem.Get();
        const engine::Vector3 p = box->Owner()->Position();
        if (!item || item->isStacked || box->playerSide != PlayerSide::Emeny) return;
        // With the default reach and width, a runner at z = 10 and x = 0 pulls boxes from just
        // beyond z = 10 up to z = 24, with x between -0.9 and 0.9.
        if (p.z <= at.z || p.z > at.z + magnetReach || std::abs(p.x - at.x) > roadHalfWidth) return;
        pulled_.emplace_back(item);
    });
    Play(magnetSound);
}

void ResourceEffects::Shake() {
    if (!GameManager::IsLevelStarted()) return;
    StackItem* top = nullptr;
    // The shared stack mixes the boxes of both sides, so its last entry need not be the rival's;
    // the highest stackIndex among the rival's still stacked boxes decides.
    for (const auto& entry : StackManager::sharedStack) {
        StackItem* item = entry.Get();
        const Box* box = item ? item->Owner()->GetComponent<Box>() : nullptr;
        if (box && item->isStacked && box->playerSide == PlayerSide::SecondPlayer &&
            (!top || item->stackIndex > top->stackIndex))
            top = item;
    }
    if (!top) return;
    // It stays counted in the shared stack, so later pick-ups keep their own heights.
    top->isStacked = false;
    // With isStacked cleared, StackItem::Update no longer places the box each frame, so gravity
    // can take it down.
    if (auto* body = top->Owner()->GetComponent<engine::RigidBody>()) body->SetUseGravity(true);
    Play(shakeSound);
}

void ResourceEffects::Update() {
    const Player* user = User();
    const Box* runnerBox = user ? user->boxRef.Get() : nullptr;
    // Has to run before the loop below, which dereferences each handle unchecked. A stacked box is
    // dropped too, since from then on StackItem moves it and two movers would compete.
    std::erase_if(pulled_, [](const engine::Handle<StackItem>& item) {
        return !item.Get() || item.Get()->isStacked;
    });
    // Pulls are forgotten here, not paused, so none resumes when a level starts again.
    if (!runnerBox || !GameManager::IsLevelStarted()) {
        pulled_.clear();
        return;
    }
    // Each pulled box flies to the runner's own box, which picks it up on contact.
    const engine::Vector3 to = runnerBox->Owner()->Position();
    const float step = pullSpeed * engine::Engine::Current().Time().deltaTime;
    for (const auto& entry : pulled_) {
        engine::SceneObject& box = *entry.Get()->Owner();
        const engine::Vector3 gap = to - box.Position();
        const float length = gap.Magnitude();
        // At speed 16 and a frame of 0.02 s the step is 0.32, so a box 4 units away covers 0.08 of
        // its gap. Within one step it lands exactly on the target, which prevents overshooting
        // and, for a box already there, a division by zero.
        box.SetPosition(length <= step ? to : box.Position() + gap * (step / length));
    }
}

}  // namespace game
