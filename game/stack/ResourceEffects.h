#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace game {

class StackItem;

// What the resource buttons do in the race. Magnet pulls the free boxes ahead on the user's road,
// within `magnetReach`, to the user's runner, where they join its stack as a box it ran into
// would. Shakes makes the rival drop the top box of its own stack (never the shared stack's top,
// which may be the user's), so it has one box fewer to fill.
class ResourceEffects : public engine::Behaviour {
public:
    float magnetReach = 14.0f;  // along the road, ahead of the user's runner
    float roadHalfWidth = 0.9f;
    float pullSpeed = 16.0f;  // world units per second
    engine::Handle<engine::AudioSource> magnetSound;
    engine::Handle<engine::AudioSource> shakeSound;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Magnet();
    void Shake();

private:
    std::vector<engine::Handle<StackItem>> pulled_;
};

}  // namespace game
