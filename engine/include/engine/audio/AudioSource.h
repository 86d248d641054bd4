#pragma once

#include <span>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one sound clip at a time. Playing is a matter of game time: a clip
// plays for its length (or until stopped, when looping), whether or not a
// device is listening, so headless runs see the same IsPlaying as windowed ones.
class AudioSource : public Component {
public:
    AssetRef<SoundClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    // A disabled source falls silent, as when its object is hidden.
    void OnDisable() override;

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // Adds the next stretch of the clip, at `outputRate` samples per second, to `out`.
    void MixInto(std::span<float> out, int outputRate);

private:
    bool playing_ = false;
    double startTime_ = 0.0;
    double mixCursor_ = 0.0;  // in clip samples
};

}  // namespace engine
