#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A seeded PCG32 source. Written out here rather than taken from <random>, whose distributions
// differ between standard libraries: the same seed must give the same race everywhere.
class Random {
public:
    explicit Random(uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both bounds reachable.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], 1 included.
    float Value();

    static Random& Global();
    // The run's seed (--seed): the global source starts from it, and again at every level load.
    static void SetGlobalSeed(uint64_t seed);
    // Seeds the global source from the run's seed and the level, so that a level draws the
    // same toys on every try and in every sitting.
    static void SeedForLevel(std::string_view level);

private:
    uint32_t Next();

    uint64_t state_ = 0;
};

}  // namespace engine
