#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"

namespace engine {

// A sound from content/sounds/NAME.wav (8- or 16-bit PCM, mono or stereo),
// kept as mono samples. Audio sources share it.
struct SoundClip {
    std::string name;
    int sampleRate = 0;
    std::vector<float> samples;

    float Length() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
    }
};

template <>
struct AssetTraits<SoundClip> {
    static constexpr const char* kind = "sound";
    static constexpr const char* folder = "sounds";
    static constexpr const char* extension = ".wav";
    // A sound that cannot be read is logged once and plays as silence: it never keeps a scene out.
    static constexpr bool optional = true;
    static Result<std::unique_ptr<SoundClip>> Load(const std::filesystem::path& file);
};

}  // namespace engine
