/*
 * Loads a material from a JSON object whose one permitted key is "color", and names it after the
 * file without its extension. Problems collect in the reader, and the material is built only if
 * there are none.
 */
#include "engine/render/Material.h"

#include "engine/content/Content.h"
#include "engine/content/JsonReader.h"

namespace engine {

Result<std::unique_ptr<Material>> AssetTraits<Material>::Load(const std::filesystem::path& file) {
    const Result<nlohmann::json> document = ReadJsonFile(file);
    if (!document) return Fail(document.Error());
    JsonReader reader("");
    // Three-channel colors leave the last entry at 1: [0.2, 0.4, 0.6] loads as 0.2, 0.4, 0.6, 1.
    float channels[4] = {1, 1, 1, 1};
    if (reader.Object(*document, "") && reader.Only(*document, "", {"color"})) {
        const Json* color = reader.Member(*document, "", "color", true);
        // A null pointer skips both branches, leaving the Failed() test below to decide.
        if (color && (!color->is_array() || color->size() < 3 || color->size() > 4))
            reader.Fail("color", JsonExpected("[r, g, b] or [r, g, b, a]", *color));
        else if (color)
            for (size_t i = 0; i < color->size(); ++i)
                reader.Check(JsonPlace("color", i), ReadJsonValue((*color)[i], channels[i]));
    }
    if (reader.Failed()) return Fail(reader.FirstError());
    auto material = std::make_unique<Material>();
    material->name = file.stem().string();
    material->color = {channels[0], channels[1], channels[2], channels[3]};
    return material;
}

}  // namespace engine
