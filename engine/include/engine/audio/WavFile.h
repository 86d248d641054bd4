#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Decoded sound: mono samples in [-1, 1] at their own rate.
struct PcmSound {
    int sampleRate = 0;
    std::vector<float> samples;
};

// Reads a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo (stereo is mixed
// down). Fails saying what is wrong for anything else, so a damaged or
// unsupported file never reaches the mixer.
Result<PcmSound> ReadWav(std::span<const uint8_t> bytes);

}  // namespace engine
