/*
 * Spawns a burst of random toys around its object, one after another. Init schedules them all at
 * once with growing delays and Born sets up one toy; started makes later calls to Init do nothing.
 */
#include "game/stack/FakeParticles.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"

namespace game {

PD_COMPONENT(FakeParticles, "The toy burst of an opened box.") {
    fields.Add("ballTemplates", &FakeParticles::ballTemplates);
    fields.Add("count", &FakeParticles::count);
}

void FakeParticles::Init() {
    if (started) return;
    float delay = 0.0f;
    for (int i = 0; i < count; ++i) {
        // With a count of 3 the delays are 0, one interval and two intervals.
        Born(delay);
        delay += kToyInterval;
    }
    started = true;
}

// The template is picked now, but position and offset are read when the toy appears, so the burst
// follows a moving object. The captured random refers to the global generator itself, not to this
// function's local name.
void FakeParticles::Born(float delay) {
    if (ballTemplates.empty()) return;
    engine::Random& random = engine::Random::Global();
    const engine::Template* toy =
        ballTemplates[size_t(random.Range(0, int(ballTemplates.size())))].Get();
    if (!toy) return;
    GameManager::Invoke(
        this,
        [this, toy, &random] {
            const engine::Vector3 p = Owner()->Position();
            // One independent offset per axis spreads the toys through a cube around the object,
            // not a sphere.
            const float x = random.Range(-kToySpread, kToySpread);
            const float y = random.Range(-kToySpread, kToySpread);
            const float z = random.Range(-kToySpread, kToySpread);
            engine::SceneObject* instance = engine::Instantiate(*toy, p + engine::Vector3{x, y, z},
                                                                engine::Quaternion::Identity());
            if (auto* body = instance->GetComponent<engine::RigidBody>())
                body->AddImpulse({0, 1, 0});
            // The lifetime counts from this toy's own birth, so toys vanish one by one, as they
            // came.
            engine::Destroy(instance, kToyLifetime);
        },
        delay);
}

}  // namespace game
