/*
 * Plays a clip that is mixed on demand: Play notes the start time and rewinds the cursor, and
 * MixInto adds samples to what the buffer already holds. Whether a sound is still playing is
 * judged by engine time, not by the cursor, so a one-shot sound also ends when nothing mixes it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(AudioSource, "Plays a sound clip; silent when headless.") {
    fields.Add("clip", &AudioSource::clip);
    fields.Add("volume", &AudioSource::volume);
    fields.Add("loop", &AudioSource::loop);
    fields.Add("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    playing_ = clip && clip->Length() > 0.0f;
    startTime_ = Engine::Current().Time().time;
    mixCursor_ = 0.0;
}

void AudioSource::Stop() {
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || Engine::Current().Time().time - startTime_ < double(clip->Length());
}

void AudioSource::MixInto(std::span<float> out, int outputRate) {
    if (!IsPlaying() || outputRate <= 0) return;
    const std::vector<float>& samples = clip->samples;
    // Clip samples to advance for one output sample: a 22050 Hz clip at 44100 Hz output gives 0.5,
    // so a sample is used twice.
    const double step = double(clip->sampleRate) / double(outputRate);
    for (float& sample : out) {
        if (mixCursor_ >= double(samples.size())) {
            if (!loop) return;
            // Subtracting the length instead of resetting to zero keeps the fraction, so a loop
            // stays in time.
            mixCursor_ -= double(samples.size());
        }
        sample += samples[size_t(mixCursor_)] * volume;
        mixCursor_ += step;
    }
}

}  // namespace engine
