#include "engine/platform/Random.h"

#include "engine/core/StaticState.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
constexpr uint64_t kDefaultGlobalSeed = 0x5EED;
constexpr uint32_t kValueBits = 24;  // a float holds 24 bits exactly
constexpr float kValueMax = float((1u << kValueBits) - 1);

uint64_t& RunSeed() {
    static uint64_t seed = kDefaultGlobalSeed;
    return seed;
}

// FNV-1a: the same number for a name on every platform.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) hash = (hash ^ uint8_t(c)) * 1099511628211ULL;
    return hash;
}

const StaticReset kReset{[] { Random::SetGlobalSeed(kDefaultGlobalSeed); }};
}  // namespace

Random::Random(uint64_t seed) {
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rotation = uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejecting the short top slice keeps every value equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = Next();
    while (r < threshold) r = Next();
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float a = minInclusive;
    const float b = maxInclusive;
    // The exact, bounded interpolation of std::lerp, spelled out so that every platform rounds
    // the same way: t == 0 gives a, t == 1 gives b, and nothing falls outside.
    if ((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) return t * b + (1 - t) * a;
    if (t == 1) return b;
    const float x = a + t * (b - a);
    return (b > a) ? (x < b ? x : b) : (x > b ? x : b);
}

float Random::Value() {
    return float(Next() >> (32u - kValueBits)) / kValueMax;
}

Random& Random::Global() {
    static Random global(kDefaultGlobalSeed);
    return global;
}

void Random::SetGlobalSeed(uint64_t seed) {
    RunSeed() = seed;
    Global() = Random(seed);
}

void Random::SeedForLevel(std::string_view level) {
    Global() = Random(RunSeed() ^ NameHash(level));
}

}  // namespace engine
