#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane };

// A mesh as the renderer builds it: one built-in primitive, or parts placed
// together. Built-ins are named "Cube", "Sphere", "Capsule", "Cylinder" and
// "Plane" (unit sized, centred, the plane facing up; the capsule and the
// cylinder stand 2 high along y, as a default capsule collider) and need no file; a
// composed mesh comes from content/meshes/NAME.json:
//   {"parts": [{"primitive": "Cube", "position": [0, 0.5, 0], "rotation": [0, 45, 0],
//               "scale": [1, 0.1, 1]}]}
struct Mesh {
    struct Part {
        PrimitiveShape shape = PrimitiveShape::Cube;
        Vector3 position;
        Vector3 rotation;  // Euler degrees
        Vector3 scale = Vector3::One();
    };

    std::string name;
    std::vector<Part> parts;

    // The shared built-in mesh of that name, or null.
    static const Mesh* Primitive(std::string_view name);
};

template <>
struct EnumNames<PrimitiveShape> {
    static std::span<const std::pair<PrimitiveShape, const char*>> Values();
};

template <>
struct AssetTraits<Mesh> {
    static constexpr const char* kind = "mesh";
    static constexpr const char* folder = "meshes";
    static constexpr const char* extension = ".json";
    static Result<std::unique_ptr<Mesh>> Load(const std::filesystem::path& file);
};

// Built-in names resolve without a file; other names load from content.
template <>
struct FieldCodec<AssetRef<Mesh>> {
    static std::string TypeName() {
        return "mesh name (Cube, Sphere, Capsule, Cylinder, Plane or a file)";
    }
    static Result<> Read(const Json& value, AssetRef<Mesh>& out, ReadContext& context);
    static Json Write(const AssetRef<Mesh>& value) {
        return value.name.empty() ? Json(nullptr) : Json(value.name);
    }
};

}  // namespace engine
