/*
 * Keeps the play state of a particle effect as a flag and a start time. IsPlaying works out from
 * the clock whether a non-looping effect has run out, so no update per frame is needed. Play, Stop
 * and StopEmitting can act on one system or on the owner's whole subtree.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

// The strings are the keys that content files use for these fields, so renaming one breaks
// existing content.
PD_COMPONENT(ParticleSystem, "A particle effect: play, stop and emission.") {
    fields.Add("playOnAwake", &ParticleSystem::playOnAwake);
    fields.Add("looping", &ParticleSystem::looping);
    fields.Add("duration", &ParticleSystem::duration);
    fields.Add("startLifetime", &ParticleSystem::startLifetime);
    fields.Add("startSpeed", &ParticleSystem::startSpeed);
    fields.Add("startSize", &ParticleSystem::startSize);
    fields.Add("rateOverTime", &ParticleSystem::rateOverTime);
    fields.Add("emissionEnabled", &ParticleSystem::emissionEnabled);
}

namespace {

template <class F>
void VisitTree(const SceneObject& object, F& apply) {
    for (const auto& component : object.Components())
        if (!component->IsDestroyed())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) apply(*system);
    for (const SceneObject* child : object.Children()) VisitTree(*child, apply);
}

}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F apply) {
    // With children, the walk starts at the owner and so also reaches other particle systems on
    // the same object. Without an owner there is no tree, and only this system is changed.
    if (!withChildren || !Owner()) {
        apply(*this);
        return;
    }
    VisitTree(*Owner(), apply);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    const double now = Engine::HasCurrent() ? Engine::Current().Time().time : 0.0;
    ForSelfAndChildren(withChildren, [now](ParticleSystem& system) {
        system.playing_ = true;
        system.playStartTime_ = now;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.playing_ = false; });
}

void ParticleSystem::StopEmitting(bool withChildren) {
    ForSelfAndChildren(withChildren,
                       [](ParticleSystem& system) { system.emissionEnabled = false; });
}

// Started at 10 with duration 5, a non-looping effect plays at 14.9 and has ended at 15, though
// playing_ stays set until Stop. With no engine the elapsed time is 0.
bool ParticleSystem::IsPlaying() const {
    if (!playing_) return false;
    if (looping) return true;
    const double now = Engine::HasCurrent() ? Engine::Current().Time().time : playStartTime_;
    return now - playStartTime_ < double(duration);
}

}  // namespace engine
