/*
 * Checks the include scanner twice: on the real source tree, which must give no violations, and on
 * a fixture tree, which must give exactly the listed ones. Describe turns the result into the
 * failure message of both tests.
 */
#include "tests/layers/IncludeRules.h"

#include <gtest/gtest.h>

#include <string>

namespace layers {
namespace {

std::string Describe(const std::vector<IncludeViolation>& violations) {
    std::string text;
    for (const IncludeViolation& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": #include " + v.include + ": " + v.rule +
                "\n";
    return text;
}

TEST(LayerIncludes, TheSourceTreeKeepsItsLayers) {
    const auto violations = FindIncludeViolations(PD_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// A small tree with one crossing of each kind, so the check is seen to bite.
TEST(LayerIncludes, EachCrossingIsFound) {
    const auto violations = FindIncludeViolations(PD_FIXTURES_DIR "/layers");
    struct Expected {
        std::string file;
        std::string include;
    };
    // The order is that of the scanner's sort, by file path and then by line, so a new crossing in
    // the fixture tree belongs at its sorted place here.
    const std::vector<Expected> expected{
        {"engine/include/engine/render/Leaky.h", "SDL2/SDL.h"},
        {"engine/include/engine/render/Leaky.h", "physics/World.h"},
        {"engine/src/scene/UsesGame.h", "game/track/Road.h"},
        {"game/track/Road.h", "epoxy/gl.h"},
        {"game/track/Road.h", "btBulletDynamicsCommon.h"},
        {"game/track/Road.h", "bullet/LinearMath/btVector3.h"},
        {"game/track/Road.h", "physics/World.h"},
        {"game/track/Road.h", "app/automation/ScriptRunner.h"},
    };
    // ASSERT rather than EXPECT: with fewer violations than expected, the loop would index past
    // the end.
    ASSERT_EQ(violations.size(), expected.size()) << Describe(violations);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(violations[i].file, expected[i].file) << Describe(violations);
        EXPECT_EQ(violations[i].include, expected[i].include) << Describe(violations);
    }
}

}  // namespace
}  // namespace layers
