/*
 * Provides the built-in primitive meshes, loads meshes made of posed primitives from JSON, and
 * turns a mesh name in JSON into a reference. The EnumNames table supplies the names of the
 * built-ins, so a shape added there also becomes a mesh that Primitive can find.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/content/Content.h"
#include "engine/content/JsonReader.h"

namespace engine {

std::span<const std::pair<PrimitiveShape, const char*>> EnumNames<PrimitiveShape>::Values() {
    // Static because the returned span only points at the array.
    static constexpr std::array<std::pair<PrimitiveShape, const char*>, 5> values{{
        {PrimitiveShape::Cube, "Cube"},
        {PrimitiveShape::Sphere, "Sphere"},
        {PrimitiveShape::Capsule, "Capsule"},
        {PrimitiveShape::Cylinder, "Cylinder"},
        {PrimitiveShape::Plane, "Plane"},
    }};
    return values;
}

const Mesh* Mesh::Primitive(std::string_view name) {
    // Built on the first call and never changed afterwards, so the returned pointers stay valid
    // while the program runs. Adding to this vector later could move the meshes and break
    // references that hold them.
    static const std::vector<Mesh> builtIns = [] {
        std::vector<Mesh> meshes;
        for (const auto& [shape, shapeName] : EnumNames<PrimitiveShape>::Values())
            meshes.push_back(Mesh{shapeName, {Part{shape}}});
        return meshes;
    }();
    for (const Mesh& mesh : builtIns)
        if (mesh.name == name) return &mesh;
    return nullptr;
}

Result<std::unique_ptr<Mesh>> AssetTraits<Mesh>::Load(const std::filesystem::path& file) {
    const Result<nlohmann::json> document = ReadJsonFile(file);
    if (!document) return Fail(document.Error());
    JsonReader reader("");
    auto mesh = std::make_unique<Mesh>();
    mesh->name = file.stem().string();
    if (reader.Object(*document, "") && reader.Only(*document, "", {"parts"})) {
        const Json* parts = reader.Member(*document, "", "parts", true);
        if (parts && (!parts->is_array() || parts->empty()))
            reader.Fail("parts", JsonExpected("a non-empty array", *parts));
        else if (parts)
            for (size_t i = 0; i < parts->size() && !reader.Failed(); ++i) {
                const Json& entry = (*parts)[i];
                const std::string place = JsonPlace("parts", i);
                Mesh::Part part;
                // Leaving the loop is enough: the reader keeps the error, and the check after the
                // loop returns it in place of the half-built mesh.
                if (!reader.Object(entry, place) ||
                    !reader.Only(entry, place, {"primitive", "position", "rotation", "scale"}) ||
                    !reader.Field(entry, place, "primitive", part.shape, true))
                    break;
                // These three keys are optional; one that is absent leaves the part's default
                // value. A malformed one is recorded by Check, which stops the outer loop before
                // the next part.
                for (auto [key, out] :
                     {std::pair{"position", &part.position}, std::pair{"rotation", &part.rotation},
                      std::pair{"scale", &part.scale}})
                    if (const Json* value = reader.Member(entry, place, key)) {
                        float xyz[3];
                        if (reader.Check(JsonPlace(place, key), ReadJsonFloats(*value, xyz, 3)))
                            *out = Vector3{xyz[0], xyz[1], xyz[2]};
                    }
                mesh->parts.push_back(part);
            }
    }
    if (reader.Failed()) return Fail(reader.FirstError());
    return mesh;
}

Result<> FieldCodec<AssetRef<Mesh>>::Read(const Json& value, AssetRef<Mesh>& out,
                                          ReadContext& context) {
    // Null clears the reference. On failure, out keeps its earlier value, since it is assigned
    // only here and at the end.
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_string()) return Fail(JsonExpected("a mesh name", value));
    const std::string name = value.get<std::string>();
    // Built-ins are tried first, so an asset file named "Cube" cannot replace the primitive
    // through a reference.
    const Mesh* mesh = Mesh::Primitive(name);
    if (!mesh) {
        const Result<const Mesh*> found = context.content.FindAsset<Mesh>(name);
        if (!found) return Fail(found.Error());
        mesh = *found;
    }
    out = AssetRef<Mesh>{mesh, name};
    return {};
}

}  // namespace engine
