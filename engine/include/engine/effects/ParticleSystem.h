#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A particle effect, data side: whether it plays and emits. Drawing the
// particles belongs to the renderer, which reads these settings.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    // A looping effect plays until stopped; otherwise it ends `duration` seconds after Play.
    bool looping = true;
    float duration = 5.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float rateOverTime = 10.0f;
    // Emission can be switched off while the effect keeps playing (a fading trail).
    bool emissionEnabled = true;

    void Awake() override;

    // With children, every ParticleSystem below the object follows, as one effect.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Emits no more, while the particles already out live out their lifetime.
    void StopEmitting(bool withChildren = true);
    bool IsPlaying() const;
    bool IsEmitting() const { return IsPlaying() && emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F apply);

    bool playing_ = false;
    double playStartTime_ = 0.0;
};

}  // namespace engine
