#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Content.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A box's toy burst: toys jump out of the effect's position, a few
// milliseconds apart, and vanish after a while.
class FakeParticles : public engine::Behaviour {
public:
    // Toy templates, each with a physics body.
    std::vector<engine::AssetRef<engine::Template>> ballTemplates;
    int count = 0;
    // Never cleared: an effect bursts at most once per load of its level.
    bool started = false;

    // Starts the burst, once.
    void Init();
    // One toy, `delay` seconds from now; which toy is chosen at once.
    void Born(float delay);

    static constexpr float kToyInterval = 0.007f;
    static constexpr float kToySpread = 0.3f;
    static constexpr float kToyLifetime = 7.0f;
};

}  // namespace game
