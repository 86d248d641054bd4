// Scenes and templates: any JSON document through the loader that builds objects from it, with
// the shipped templates, materials and meshes at hand.
#include "engine/Engine.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    const engine::Result<engine::Json> document = engine::ParseJson(fuzz::Text(data, size));
    if (!document) return 0;
    std::vector<engine::ContentError> errors;
    engine::ObjectBuilder builder(engine.GetContent(), "scenes/Fuzz.json", errors);
    engine::Scene scene("Fuzz");
    if (document->is_object() && document->contains("objects")) {
        builder.BuildScene(*document, scene);
    } else if (document->is_object()) {
        const engine::Template root{"Fuzz", "templates/Fuzz.json", *document};
        builder.BuildTemplate(root, scene, nullptr);
    }
    for (const engine::ContentError& problem : errors) (void)problem.ToString();
    return 0;
}
