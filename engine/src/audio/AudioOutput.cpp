#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(AudioOutput, 90);

namespace {
// Enough queued sound to ride over one slow frame, little enough to stay in time.
constexpr double kQueueAheadSeconds = 0.06;
}  // namespace

AudioOutput::AudioOutput(Engine& engine) : EngineSystem(engine) {}

void AudioOutput::OpenDevice() {
    // A machine without a sound device plays on in silence.
    const auto silent = [] {
        Log::Write(std::string("no sound device (") + SDL_GetError() + "): playing silently");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        silent();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Render() {
    if (!triedDevice_) {
        const bool firstFrame = !pastFirstFrame_;
        pastFirstFrame_ = true;
        if (firstFrame || engine_.IsHeadless()) return;
        triedDevice_ = true;
        OpenDevice();
    }
    if (device_ == 0) return;
    // A paused engine holds its sound where it stands and goes on from there.
    if (engine_.IsPaused() != devicePaused_) {
        devicePaused_ = engine_.IsPaused();
        SDL_PauseAudioDevice(device_, devicePaused_ ? 1 : 0);
    }
    if (devicePaused_) return;
    const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    const size_t wanted = size_t(kQueueAheadSeconds * sampleRate_);
    if (queued >= wanted) return;
    mix_.assign(wanted - queued, 0.0f);  // keeps its storage from frame to frame
    engine_.ForEachObjectOfType<AudioSource>(
        [this](AudioSource* source) { source->MixInto(mix_, sampleRate_); });
    for (float& sample : mix_) sample = std::clamp(sample, -1.0f, 1.0f);
    SDL_QueueAudio(device_, mix_.data(), Uint32(mix_.size() * sizeof(float)));
}

}  // namespace engine
