#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// `count` crates, each with a box collider, all at one point.
Json Crates(size_t count) {
    Json objects = Json::array();
    for (size_t i = 0; i < count; ++i)
        objects.push_back({{"name", "Crate" + std::to_string(i)},
                           {"position", {4.2, 0, 30}},
                           {"components", {{{"type", "BoxCollider"}}}}});
    return {{"objects", objects}};
}

struct Crowd {
    const char* name;
    size_t crates;
    const char* error;  // the first error, or "" for a scene that builds
};

class Crowds : public ::testing::TestWithParam<Crowd> {};

// A level far beyond the shipped ones in objects, or with bodies piled at one place, is refused
// when it is built (by --validate and by a load alike), before the physics meets it.
TEST_P(Crowds, AreRefusedByNameBeyondTheirLimits) {
    Engine engine(EngineOptions{PD_FIXTURES_DIR "/content", true});
    std::vector<ContentError> errors;
    ObjectBuilder builder(engine.GetContent(), "scenes/Crowd.json", errors);
    Scene scene("Crowd");
    builder.BuildScene(Crates(GetParam().crates), scene);
    EXPECT_EQ(errors.empty() ? "" : errors.front().ToString(), GetParam().error);
    EXPECT_LE(scene.Objects().size(), 5000u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Crowds,
    ::testing::Values(
        Crowd{"AtTheLimit", 64, ""},
        Crowd{"PiledAtOnePlace", 65,
              "scenes/Crowd.json: object 'Crate64', field 'position': more than 64 colliders "
              "within one unit of (4, 0, 30): a level holds no more at one place"},
        Crowd{"TooMany", 6000,
              "scenes/Crowd.json: object 'Crate5000': more than 5000 objects: a level holds no "
              "more (the rest are not built)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
