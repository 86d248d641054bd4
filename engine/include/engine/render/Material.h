#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/math/Color.h"

namespace engine {

// A flat-coloured surface from content/materials/NAME.json:
//   {"color": [0.2, 0.5, 1.0]}   (an optional fourth entry is alpha)
// Renderers share the asset; changing a renderer's look means pointing it at
// another material, never editing a copy.
struct Material {
    std::string name;
    Color color;
};

template <>
struct AssetTraits<Material> {
    static constexpr const char* kind = "material";
    static constexpr const char* folder = "materials";
    static constexpr const char* extension = ".json";
    static Result<std::unique_ptr<Material>> Load(const std::filesystem::path& file);
};

}  // namespace engine
