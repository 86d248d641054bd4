#pragma once

#include <cstdint>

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
    static void SetGlobalSeed(uint64_t seed);

private:
    uint32_t Next();

    uint64_t state_ = 0;
};

}  // namespace engine
