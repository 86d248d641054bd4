/*
 * Pins the random generator: its exact sequence for a seed, the seeding of the global generator
 * for a run and for a level, and the bounds of its ranges. Integer ranges leave out their upper
 * bound, while float ranges can reach both. All seeds are fixed, so a failure repeats on every
 * run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

// Seeds whose first Value() is exactly 1 and exactly 0, found by search: they pin the bounds
// of the float ranges without drawing millions of numbers.
constexpr uint64_t kSeedFirstValueOne = 6789416;
constexpr uint64_t kSeedFirstValueZero = 10483741;

// Takes the generator by reference, so each call goes on where the last one stopped.
std::vector<int> Draw(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1000));
    return values;
}

TEST(PlatformRandom, SequenceIsFixedBySeedOnEveryPlatform) {
    Random a(42);
    Random b(42);
    Random other(43);
    const auto sequence = Draw(a, 6);
    // Written out as numbers because comparing two generators would not notice a change of
    // algorithm that alters both.
    EXPECT_EQ(sequence, (std::vector<int>{926, 209, 435, 755, 957, 946}));
    EXPECT_EQ(Draw(b, 6), sequence);
    EXPECT_NE(Draw(other, 6), sequence);
}

TEST(PlatformRandom, ALevelDrawsTheSameOnEveryLoadWhateverWasDrawnBefore) {
    Random::SetGlobalSeed(7);
    Random::SeedForLevel("Level3");
    const auto level3 = Draw(Random::Global(), 4);
    // Moves the global generator on, so the equality below shows that seeding for a level does not
    // depend on earlier draws.
    Draw(Random::Global(), 5);
    Random::SeedForLevel("Level3");
    EXPECT_EQ(Draw(Random::Global(), 4), level3);
    Random::SeedForLevel("Level4");
    EXPECT_NE(Draw(Random::Global(), 4), level3);
    Random::SetGlobalSeed(8);
    Random::SeedForLevel("Level3");
    EXPECT_NE(Draw(Random::Global(), 4), level3);  // another run's seed, other toys
}

TEST(PlatformRandom, GlobalSeedRestartsTheGlobalSequence) {
    Random::SetGlobalSeed(7);
    const auto first = Draw(Random::Global(), 4);
    Random::SetGlobalSeed(7);
    EXPECT_EQ(Draw(Random::Global(), 4), first);
    // The global generator follows the same sequence as a separate one with the same seed.
    Random seven(7);
    EXPECT_EQ(Draw(seven, 4), first);
}

TEST(PlatformRandom, IntRangeHitsLowerNeverUpper) {
    struct Case {
        int min, max;
    };
    // {10, 11} has a single possible value, so lower and top are the same. The last case draws
    // INT_MAX - 2 or INT_MAX - 1, right at the edge of overflow.
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{INT_MAX - 2, INT_MAX}}) {
        Random random(1);
        bool hitLower = false;
        bool hitTop = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            hitLower |= value == c.min;
            hitTop |= value == c.max - 1;
        }
        EXPECT_TRUE(hitLower && hitTop) << c.min << ".." << c.max;
    }
}

TEST(PlatformRandom, EmptyIntRangeGivesMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // With the bounds reversed the result is still the first argument, not the smaller one.
    EXPECT_EQ(random.Range(5, -3), 5);
    // The width of this range does not fit in an int, so computing it in int would overflow.
    const int whole = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(whole, INT_MAX);
}

TEST(PlatformRandom, FloatRangeStaysWithinBothBounds) {
    struct Case {
        float min, max;
    };
    for (const Case c :
         {Case{0.1f, 0.3f}, Case{-1.5f, 2.5f}, Case{-3.0f, -2.0f}, Case{2.0f, 2.0f}}) {
        Random random(9);
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
    }
}

TEST(PlatformRandom, FloatRangeReachesBothBoundsExactly) {
    Random one(kSeedFirstValueOne);
    EXPECT_EQ(one.Value(), 1.0f);
    Random zero(kSeedFirstValueZero);
    EXPECT_EQ(zero.Value(), 0.0f);
    struct Case {
        float min, max;
    };
    // In the reversed case {4, 1} a first value of 1 must give 1 and a value of 0 must give 4, so
    // unlike an int range it is not treated as empty. Equality is exact, so rounding may not miss
    // a bound even slightly.
    for (const Case c :
         {Case{0.1f, 0.3f}, Case{-1.5f, 2.5f}, Case{-3.0f, -2.0f}, Case{4.0f, 1.0f}}) {
        Random top(kSeedFirstValueOne);
        EXPECT_EQ(top.Range(c.min, c.max), c.max);
        Random bottom(kSeedFirstValueZero);
        EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
    }
}

}  // namespace
}  // namespace engine
