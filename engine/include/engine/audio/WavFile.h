#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: mono samples in [-1, 1] at their own rate.
struct PcmSound {
    int sampleRate = 0;
    std::vector<float> samples;
};

// Reads a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo (stereo is mixed
// down). Null with a message saying what is wrong for anything else, so a
// damaged or unsupported file never reaches the mixer.
std::optional<PcmSound> ReadWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
