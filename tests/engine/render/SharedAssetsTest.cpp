/*
 * Checks what render assets look like when they load and what error comes back when they can't.
 * The first test makes two objects from one template and compares the asset pointers their
 * components hold, with each other and, for the material, with a direct lookup by name. The
 * parameterised test writes one bad JSON file into a temporary directory, points a fresh Content
 * at it and asks for that asset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine::test {
namespace {

// Copies of a template point at the one material and mesh asset of content.
TEST(SharedAssets, CopiesShareTheMaterialAndMeshAssets) {
    Engine engine(EngineOptions{PD_CONTENT_DIR, true});
    ASSERT_TRUE(engine.Scenes().LoadScene("RaceTest"));
    std::vector<ContentError> errors;
    const Template* box = engine.GetContent().FindTemplate("CollectBox", errors);
    ASSERT_TRUE(box);
    SceneObject* first = engine.Instantiate(*box, {}, Quaternion::Identity());
    SceneObject* second = engine.Instantiate(*box, {}, Quaternion::Identity());
    const auto* firstRenderer = first->GetComponentInChildren<MeshRenderer>();
    const auto* secondRenderer = second->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(firstRenderer && secondRenderer);
    EXPECT_EQ(firstRenderer->sharedMaterial.Get(), secondRenderer->sharedMaterial.Get());
    EXPECT_EQ(firstRenderer->sharedMaterial->name, "NeutralBox");
    EXPECT_EQ(first->GetComponentInChildren<MeshFilter>()->sharedMesh.Get(),
              second->GetComponentInChildren<MeshFilter>()->sharedMesh.Get());

    // A failed lookup becomes null here and fails the comparison, since the renderer's material
    // was already dereferenced above.
    EXPECT_EQ(engine.GetContent().FindAsset<Material>("NeutralBox").ValueOr(nullptr),
              firstRenderer->sharedMaterial.Get());
    const Result<const Mesh*> parcel = engine.GetContent().FindAsset<Mesh>("Parcel");
    ASSERT_TRUE(parcel) << parcel.Error();
    EXPECT_EQ((*parcel)->parts.size(), 3u);
    EXPECT_EQ(Mesh::Primitive("Sphere"), Mesh::Primitive("Sphere"));
    EXPECT_EQ(Mesh::Primitive("Teapot"), nullptr);
}

struct BrokenAsset {
    // Used as the test's name suffix, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    const char* folder;
    const char* text;
};

class BrokenRenderAsset : public ::testing::TestWithParam<BrokenAsset> {};

// Drops the asset type and keeps only success or the error, so the material and mesh lookups can
// be two arms of one conditional expression.
template <class A>
Result<> Loaded(const Result<const A*>& found) {
    if (!found) return Fail(found.Error());
    return {};
}

TEST_P(BrokenRenderAsset, IsRefusedWithAReason) {
    const BrokenAsset& c = GetParam();
    TempDirectory directory;
    std::filesystem::create_directories(directory / c.folder);
    // The stream is a temporary: it closes and flushes at the end of this statement, before
    // Content looks for the file.
    std::ofstream(directory / c.folder / "Bad.json") << c.text;
    Content content(directory.Path());
    // Made a std::string because == on two char pointers would compare addresses.
    const Result<> loaded = std::string(c.folder) == "materials"
                                ? Loaded(content.FindAsset<Material>("Bad"))
                                : Loaded(content.FindAsset<Mesh>("Bad"));
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("Bad.json"), std::string::npos) << loaded.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRenderAsset,
    ::testing::Values(
        BrokenAsset{"MaterialWithoutColour", "materials", "{}"},
        BrokenAsset{"MaterialTwoChannels", "materials", R"({"color": [1, 0]})"},
        BrokenAsset{"MaterialTextChannel", "materials", R"({"color": [1, "red", 0]})"},
        BrokenAsset{"MaterialUnknownField", "materials", R"({"color": [1, 0, 0], "shiny": true})"},
        BrokenAsset{"MeshWithoutParts", "meshes", R"({"parts": []})"},
        BrokenAsset{"MeshUnknownPrimitive", "meshes", R"({"parts": [{"primitive": "Teapot"}]})"},
        BrokenAsset{"MeshBadScale", "meshes",
                    R"({"parts": [{"primitive": "Cube", "scale": [1, 2]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
