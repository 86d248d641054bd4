#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "render/gl/SpriteList.h"

namespace engine {

class ParticleSystem;

// The particles of every playing ParticleSystem, simulated for the picture
// only: they never touch game state or the game's random source. A system
// under a UI canvas lives in screen pixels, any other in world space.
class ParticleEffects {
public:
    // Advances the systems by `deltaTime` and forgets systems no longer active.
    void Update(const std::vector<ParticleSystem*>& systems, float deltaTime);
    // World particles as discs facing the camera, whose right and up are given.
    void DrawWorld(SpriteList& out, Vector3 cameraRight, Vector3 cameraUp) const;
    void DrawScreen(SpriteList& out) const;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    struct Effect {
        std::vector<Particle> particles;
        float toEmit = 0;
        bool onScreen = false;
        uint64_t seenInUpdate = 0;
    };

    void Emit(const ParticleSystem& system, Effect& effect, Vector3 origin, float unit);
    float Random01();

    std::unordered_map<uint64_t, Effect> effects_;  // by the system's object id
    uint64_t updates_ = 0;
    uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace engine
