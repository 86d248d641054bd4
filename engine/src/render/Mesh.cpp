#include "engine/render/Mesh.h"

#include <array>

#include "engine/content/Content.h"

namespace engine {

std::span<const std::pair<PrimitiveShape, const char*>> EnumNames<PrimitiveShape>::Values() {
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

namespace {

std::string ReadVector(const nlohmann::json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        return "expected [x, y, z]";
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return {};
}

std::string ReadShape(const nlohmann::json& value, PrimitiveShape& out) {
    if (value.is_string())
        for (const auto& [shape, name] : EnumNames<PrimitiveShape>::Values())
            if (value.get<std::string>() == name) {
                out = shape;
                return {};
            }
    return "\"primitive\" must be one of Cube, Sphere, Capsule, Cylinder, Plane";
}

}  // namespace

std::unique_ptr<Mesh> AssetTraits<Mesh>::Load(const std::filesystem::path& file,
                                              std::string& error) {
    std::optional<nlohmann::json> document = ReadJsonFile(file, error);
    if (!document) return nullptr;
    const auto parts = document->is_object() ? document->find("parts") : document->end();
    if (parts == document->end() || !parts->is_array() || parts->empty()) {
        error = "\"parts\" must be a non-empty array";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->name = file.stem().string();
    for (size_t i = 0; i < parts->size(); ++i) {
        const auto& entry = (*parts)[i];
        const std::string where = "part " + std::to_string(i) + ": ";
        if (!entry.is_object() || !entry.contains("primitive")) {
            error = where + "expected an object with \"primitive\"";
            return nullptr;
        }
        Mesh::Part part;
        std::string fieldError = ReadShape(entry["primitive"], part.shape);
        for (auto [key, out] :
             {std::pair{"position", &part.position}, std::pair{"rotation", &part.rotation},
              std::pair{"scale", &part.scale}})
            if (fieldError.empty() && entry.contains(key)) {
                fieldError = ReadVector(entry[key], *out);
                if (!fieldError.empty()) fieldError = std::string("\"") + key + "\" " + fieldError;
            }
        if (!fieldError.empty()) {
            error = where + fieldError;
            return nullptr;
        }
        mesh->parts.push_back(part);
    }
    return mesh;
}

std::string FieldCodec<AssetRef<Mesh>>::Read(const Json& value, AssetRef<Mesh>& out,
                                             ReadContext& context) {
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_string()) return "expected a mesh name, got " + JsonKindName(value);
    const std::string name = value.get<std::string>();
    const Mesh* mesh = Mesh::Primitive(name);
    std::string error;
    if (!mesh) mesh = context.content.FindAsset<Mesh>(name, error);
    if (!mesh) return error;
    out = AssetRef<Mesh>{mesh, name};
    return {};
}

}  // namespace engine
