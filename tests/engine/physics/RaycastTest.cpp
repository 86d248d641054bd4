/*
 * Casts one ray along +z through a row of four objects and checks which one it reports, at what
 * distance and through which collider. Each RayCase varies the layers, the trigger flag and the
 * length, and runs through both tests: once with the scene as built, before and after physics
 * steps, and once with the wall moved just before the cast.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RayCase {
    const char* name;
    std::vector<std::string_view> layers;  // empty: every layer
    bool hitTriggers;
    float maxDistance;
    const char* expectedObject;  // null: no hit
    float expectedDistance;
};

std::vector<RayCase> RayCases() {
    // Distances run to the near face, half a box before its centre: Wall at 5 with size 1 gives
    // 4.5, and Zone at 2 with size 2 gives 1. The length of 5.2 still reaches the wall once it has
    // moved to 5.5, where its face is at 5.0.
    return {
        {"SkipsTriggersByDefault", {}, false, kUnlimited, "Wall", 4.5f},
        {"HitsTriggersWhenAsked", {}, true, kUnlimited, "Zone", 1.0f},
        {"HitsOnlyTheAskedLayer", {"Ball"}, false, kUnlimited, "Toy", 7.5f},
        {"ReportsTheObjectCarryingTheBody", {"Default"}, false, kUnlimited, "Carrier", 10.5f},
        {"StopsAtItsLength", {"Target"}, false, 4.0f, nullptr, 0.0f},
        {"ReachesWithinItsLength", {"Target"}, false, 5.2f, "Wall", 4.5f},
        {"AnEmptyMaskHitsNothing", {"NoSuchLayer"}, true, kUnlimited, nullptr, 0.0f},
    };
}

// Along +z from the origin: a trigger on Default, a wall on Target, a toy on
// Ball and a body whose collider sits on a child object.
class RaycastTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        Make({"Zone", {0, 0, 2}, {2, 2, 2}, false, true});
        Make({"Wall", {0, 0, 5}})->SetLayer(engine.GetContent().LayerIndex("Target"));
        Make({"Toy", {0, 0, 8}})->SetLayer(engine.GetContent().LayerIndex("Ball"));
        SceneObject* carrier = engine.CreateObject("Carrier");
        carrier->SetPosition({0, 0, 11});
        auto* body = carrier->AddComponent<RigidBody>();
        body->useGravity = false;
        // The position is local, so Part sits at z = 11 with its parent. It is static and has no
        // body of its own, which is why a hit names Carrier as the object and Part as the
        // collider's owner.
        Make({"Part", {0, 0, 0}}, carrier);
    }

    void Check(const RayCase& ray, float wallShift) {
        std::vector<std::string_view> layers = ray.layers;
        uint32_t mask = ~0u;
        // No names means all bits set. Otherwise the bits are gathered name by name, and an
        // unknown name is expected to add none, leaving a mask of 0 that hits nothing.
        if (!layers.empty()) {
            mask = 0;
            for (std::string_view name : layers) mask |= engine.GetContent().LayerMask({name});
        }
        RaycastHit hit;
        // The direction has length 2 while the expected distances are in world units, so this also
        // checks that its length does not scale the result.
        const bool found =
            Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, ray.maxDistance, mask, ray.hitTriggers);
        ASSERT_EQ(found, ray.expectedObject != nullptr);
        if (!found) return;
        EXPECT_EQ(hit.object->Name(), ray.expectedObject);
        const float shift = std::string_view(ray.expectedObject) == "Wall" ? wallShift : 0.0f;
        EXPECT_NEAR(hit.distance, ray.expectedDistance + shift, 1e-3f);
        EXPECT_NEAR(hit.point.z, ray.expectedDistance + shift, 1e-3f);
        EXPECT_EQ(hit.collider->Owner()->Name(),
                  std::string_view(ray.expectedObject) == "Carrier" ? "Part" : ray.expectedObject);
    }
};

TEST_P(RaycastTest, HitsTheClosestColliderOfTheAskedLayers) {
    Check(GetParam(), 0.0f);  // before any physics step
    Steps(2);
    Check(GetParam(), 0.0f);
}

TEST_P(RaycastTest, FollowsAColliderMovedDirectly) {
    Steps(1);
    // No step runs between the move and the cast, so the ray has to see the new position by
    // itself.
    engine.FindObjectByPath("Wall")->SetPosition({0, 0, 5.5f});
    Check(GetParam(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastTest, ::testing::ValuesIn(RayCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
