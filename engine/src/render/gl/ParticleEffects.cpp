/*
 * Simulates and draws simple particle sprays. Update runs first in a frame: it finds each system's
 * origin and scale, emits, moves and ages the particles, and drops the effects of systems it was
 * not given. DrawWorld and DrawScreen then only read that state, each taking the effects the other
 * skips. Effects live in a hash map, so the order in which different systems are drawn is not
 * fixed.
 */
#include "render/gl/ParticleEffects.h"

#include <algorithm>

#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

constexpr Color kPalette[] = {{1.0f, 0.85f, 0.2f, 1},
                              {1.0f, 0.4f, 0.35f, 1},
                              {0.35f, 0.75f, 1.0f, 1},
                              {0.45f, 0.9f, 0.45f, 1},
                              {1.0f, 1.0f, 1.0f, 1}};
constexpr float kScreenUnit = 120.0f;  // reference pixels per world unit for UI effects
constexpr float kWorldGravity = -4.0f;
constexpr size_t kMaxParticles = 512;

}  // namespace

// A xorshift generator: the state must never be 0, or it would stay 0. The low 24 bits fit a float
// exactly, so the result is at least 0 and always below 1.
float ParticleEffects::Random01() {
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return float(randomState_ & 0xFFFFFF) / float(0x1000000);
}

void ParticleEffects::Emit(const ParticleSystem& system, Effect& effect, Vector3 origin,
                           float unit) {
    // A spray in a wide cone around up (screen up is -y).
    Vector3 direction{Random01() * 2 - 1, 1.2f + Random01(), Random01() * 2 - 1};
    // The screen has no depth, so z is dropped before normalizing and the speed stays fully in the
    // picture.
    if (effect.onScreen) direction = {direction.x, -direction.y, 0};
    Particle particle;
    particle.position = origin;
    particle.velocity =
        direction.Normalized() * (system.startSpeed * unit * (0.6f + 0.4f * Random01()));
    particle.age = 0;
    // The floor of 0.01 keeps the lifetime above 0, as DrawWorld divides by it.
    particle.lifetime = std::max(system.startLifetime, 0.01f) * (0.7f + 0.3f * Random01());
    particle.size =
        system.startSize * unit * (0.15f + 0.1f * Random01()) * (effect.onScreen ? 1.0f : 2.0f);
    particle.color = kPalette[size_t(Random01() * 5) % 5];
    // A full effect drops the new particle; emission resumes as old ones expire.
    if (effect.particles.size() < kMaxParticles) effect.particles.push_back(particle);
}

void ParticleEffects::Update(const std::vector<ParticleSystem*>& systems, float deltaTime) {
    ++updates_;
    for (ParticleSystem* system : systems) {
        // Creates the effect the first time a system is seen.
        Effect& effect = effects_[system->Id().Packed()];
        effect.seenInUpdate = updates_;
        const SceneObject& owner = *system->Owner();
        Vector3 origin = owner.Position();
        float unit = 1.0f;
        const Canvas* canvas = owner.GetComponentInParent<Canvas>();
        effect.onScreen = canvas != nullptr;
        if (canvas) {
            const UILayout layout = UILayout::OfScreen();
            const std::optional<Rect> rect = layout.ScreenRectOf(owner);
            // Without a layout rectangle the spray starts at the middle of the screen.
            const Vector2 centre = rect ? rect->min + rect->Size() * 0.5f : Screen::Size() * 0.5f;
            origin = {centre.x, centre.y, 0};
            unit = kScreenUnit * layout.ScaleOf(*canvas);
        }
        if (system->IsEmitting()) {
            // The fraction carries over between frames: at 10 per second and 0.016 s a frame, 0.16
            // is added each time, so the seventh frame reaches 1.12, emits one and keeps 0.12.
            effect.toEmit += system->rateOverTime * deltaTime;
            for (; effect.toEmit >= 1.0f; effect.toEmit -= 1.0f)
                Emit(*system, effect, origin, unit);
        }
        const Vector3 gravity =
            effect.onScreen ? Vector3{0, -kWorldGravity * unit, 0} : Vector3{0, kWorldGravity, 0};
        // This runs even when the system has stopped emitting, so particles already in flight
        // finish their lives.
        for (Particle& particle : effect.particles) {
            particle.age += deltaTime;
            particle.velocity += gravity * deltaTime;
            particle.position += particle.velocity * deltaTime;
        }
        // Expired particles go before drawing, so age / lifetime stays below 1 there.
        std::erase_if(effect.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    std::erase_if(effects_,
                  [this](const auto& entry) { return entry.second.seenInUpdate != updates_; });
}

void ParticleEffects::DrawWorld(SpriteList& out, Vector3 cameraRight, Vector3 cameraUp) const {
    for (const auto& [key, effect] : effects_) {
        if (effect.onScreen) continue;
        for (const Particle& particle : effect.particles) {
            // Shrinks towards 40% with age: size 0.4 starts with a half size of 0.2 and nears
            // 0.08.
            const float half =
                particle.size * 0.5f * (1.0f - particle.age / particle.lifetime * 0.6f);
            out.Quad(particle.position, cameraRight * half, cameraUp * half, half, half,
                     particle.color, SpriteList::kRoundedRect, half);
        }
    }
}

void ParticleEffects::DrawScreen(SpriteList& out) const {
    for (const auto& [key, effect] : effects_) {
        if (!effect.onScreen) continue;
        for (const Particle& particle : effect.particles) {
            const float half = particle.size * 0.5f;
            // Confetti: small flat chips rather than discs.
            out.Quad(particle.position, {half, 0, 0}, {0, half * 0.6f, 0}, half, half * 0.6f,
                     particle.color, SpriteList::kRoundedRect, half * 0.2f);
        }
    }
}

}  // namespace engine
