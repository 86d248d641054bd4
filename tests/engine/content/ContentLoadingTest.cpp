/*
 * Loads fixture scenes and checks both what a good scene turns into and how a broken one is
 * reported. Good content goes through the scene manager and is then looked up by path; broken
 * content is built into a separate Scene, so that the structured errors can be examined field by
 * field. The last test ties the two together: a failed load must not disturb a scene that is
 * already loaded.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/TestCrate.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

class ContentLoading : public EngineTestFixture {
protected:
    // Builds a fixture scene on its own, returning the errors it reported.
    std::vector<ContentError> Build(const std::string& name) {
        // This scene is a local that ends with the call, so callers get only the errors and no
        // objects from it.
        Scene scene(name);
        std::vector<ContentError> errors;
        const bool built = engine.GetContent().BuildScene(name, scene, errors);
        // Success and an empty error list must go together: a build that fails silently, or
        // succeeds while reporting errors, fails here for whichever scene is built.
        EXPECT_EQ(built, errors.empty()) << name;
        return errors;
    }
};

TEST_F(ContentLoading, FieldsReferencesLayersAndTemplatesComeThrough) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Main"));
    SceneObject* crateA = engine.FindObjectByPath("Yard/CrateA");
    SceneObject* crateB = engine.FindObjectByPath("Yard/CrateB");
    // Both pointers are read below, so a missing crate has to end the test here.
    ASSERT_TRUE(crateA && crateB);
    EXPECT_EQ(crateA->Tag(), "Player");
    EXPECT_EQ(crateA->Layer(), engine.GetContent().LayerIndex("Target"));
    EXPECT_EQ(crateA->GetComponent<TestCrate>()->weight, 4);
    EXPECT_EQ(crateA->GetComponent<TestCrate>()->target.Get(), crateB);
    EXPECT_EQ(crateB->GetComponent<TestCrate>()->weight, 1) << "the member's own default";
    EXPECT_FLOAT_EQ(crateA->Position().y, 2.0f) << "children sit in the parent's space";

    // Lookup by path still reaches an inactive object, whereas the search by type below leaves it
    // out.
    EXPECT_FALSE(engine.FindObjectByPath("Yard/Hidden")->ActiveSelf());
    // The three are CrateA, CrateB and the crate on PlacedBox.
    EXPECT_EQ(engine.FindObjectsOfType<TestCrate>().size(), 3u)
        << "the inactive crate is not found; the template's crate is";

    // The template's reference is to its own child, not to anything in the scene.
    SceneObject* placed = engine.FindObjectByPath("PlacedBox");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetComponent<TestCrate>()->target.Get(), placed->FindChild("Lid"));
    EXPECT_EQ(placed->GetComponent<TestCrate>()->weight, 7);

    // A list of layer names becomes one mask, so the expected value is built from the same two
    // names.
    EXPECT_EQ(engine.FindObjectByPath("Fence")->GetComponent<Collider>()->collisionMask,
              LayerMask{engine.GetContent().LayerMask({"Ball", "Target"})});
}

// One broken scene and the place its first error must name. An empty objectPath, component or
// field means that the error must leave that part empty; messagePart needs only to occur somewhere
// in the message.
struct BrokenCase {
    const char* scene;
    const char* objectPath;
    const char* component;
    const char* field;
    const char* messagePart;
};

// Takes Build from the fixture and adds the parameter, so each case runs with a fresh fixture.
class BrokenContent : public ContentLoading, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, IsRefusedWithTheFileAndThePlace) {
    const BrokenCase& c = GetParam();
    const std::vector<ContentError> errors = Build(c.scene);
    ASSERT_FALSE(errors.empty());
    // Only the first error is checked, so a fixture whose fault leads to further errors still
    // passes.
    const ContentError& error = errors.front();
    EXPECT_NE(error.file.find(std::string(c.scene) + ".json"), std::string::npos)
        << error.ToString();
    EXPECT_EQ(error.objectPath, c.objectPath) << error.ToString();
    EXPECT_EQ(error.component, c.component) << error.ToString();
    EXPECT_EQ(error.field, c.field) << error.ToString();
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.ToString();
}

// Faults in an object's own properties, such as position or layer, carry no component name. Text
// that doesn't parse has no object to point to, so BrokenMalformed expects a line number in the
// message instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    ::testing::Values(
        BrokenCase{"BrokenUnknownType", "Yard/Crate", "TestNoSuchThing", "", "unknown"},
        BrokenCase{"BrokenUnknownField", "Yard/Crate", "TestCrate", "colour", "unknown"},
        BrokenCase{"BrokenWrongType", "Yard/Crate", "TestCrate", "weight", "integer"},
        // 2^64-1 would read as -1, 1e39 as an infinite float
        BrokenCase{"BrokenIntRange", "Yard/Crate", "TestCrate", "weight",
                   "integer 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
        BrokenCase{"BrokenFloatRange", "Yard/Crate", "", "position",
                   "entry 1: number 1e+39 is out of range"},
        // Beyond the room a level has: maps would take gigabytes, the physics its precision.
        BrokenCase{"BrokenFarAway", "Yard/Crate", "", "position", "within -10000 to 10000"},
        BrokenCase{"BrokenInsideOut", "Yard/Crate", "", "scale", "within 0 to 1000"},
        BrokenCase{"BrokenFlatCollider", "Yard/Crate", "BoxCollider", "size", "above 0"},
        BrokenCase{"BrokenFarCollider", "Yard/Crate", "SphereCollider", "center",
                   "within -10000 to 10000"},
        BrokenCase{"BrokenDangling", "Yard/Crate", "TestCrate", "target", "nobody"},
        BrokenCase{"BrokenMissingTemplate", "Yard/Ghost", "", "template", "TestNoSuchTemplate"},
        BrokenCase{"BrokenLayer", "Yard/Crate", "", "layer", "Water"},
        BrokenCase{"BrokenMask", "Yard/Crate", "BoxCollider", "collisionMask", "Water"},
        BrokenCase{"BrokenDuplicateId", "Shed", "", "id", "same"},
        BrokenCase{"BrokenMalformed", "", "", "", "line 4"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(ContentLoading, ABrokenSceneLeavesTheLoadedScenesAsTheyWere) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Main"));
    // The refused scene is one of the broken cases above, so its failure is known to come from the
    // content.
    EXPECT_FALSE(engine.Scenes().LoadScene("BrokenUnknownType"));
    EXPECT_TRUE(engine.Scenes().IsSceneLoaded("Main"));
    EXPECT_TRUE(engine.FindObjectByPath("Yard/CrateA"));
}

}  // namespace
}  // namespace engine::test
