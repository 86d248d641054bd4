#include "engine/render/Material.h"

#include "engine/content/Content.h"

namespace engine {

std::unique_ptr<Material> AssetTraits<Material>::Load(const std::filesystem::path& file,
                                                      std::string& error) {
    std::optional<nlohmann::json> document = ReadJsonFile(file, error);
    if (!document) return nullptr;
    const auto color = document->is_object() ? document->find("color") : document->end();
    if (color == document->end() || !color->is_array() || color->size() < 3 || color->size() > 4) {
        error = "\"color\" must be [r, g, b] or [r, g, b, a]";
        return nullptr;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < color->size(); ++i) {
        if (!(*color)[i].is_number()) {
            error = "\"color\" entries must be numbers";
            return nullptr;
        }
        channels[i] = (*color)[i].get<float>();
    }
    for (const auto& [key, value] : document->items())
        if (key != "color") {
            error = "unknown field \"" + key + "\"";
            return nullptr;
        }
    auto material = std::make_unique<Material>();
    material->name = file.stem().string();
    material->color = {channels[0], channels[1], channels[2], channels[3]};
    return material;
}

}  // namespace engine
