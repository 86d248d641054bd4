#include "engine/render/MeshFilter.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Content.h"

namespace engine {

PD_COMPONENT(MeshFilter, "The mesh that the object's MeshRenderer draws.") {
    fields.Add("sharedMesh", &MeshFilter::sharedMesh);
}

AssetRef<Mesh> MeshFilter::SharedMeshOf(const Template& objectTemplate) {
    // A kept template's copies are made from a prototype: its mesh, without reading JSON.
    if (const SceneObject* prototype = Engine::Current().TemplatePrototype(objectTemplate)) {
        const auto* filter = prototype->GetComponent<MeshFilter>();
        return filter ? filter->sharedMesh : AssetRef<Mesh>{};
    }
    AssetRef<Mesh> mesh;
    const auto components = objectTemplate.root.find("components");
    if (components == objectTemplate.root.end() || !components->is_array()) return mesh;
    for (const Json& component : *components) {
        if (!component.is_object() || component.value("type", "") != "MeshFilter") continue;
        std::vector<std::function<Result<>(const IdMap&)>> deferred;
        ReadContext context{Engine::Current().GetContent(), deferred};
        // The template passed its trial build, so the name resolves; a failure leaves no mesh.
        if (!FieldCodec<AssetRef<Mesh>>::Read(component.value("sharedMesh", Json(nullptr)), mesh,
                                              context))
            return {};
        break;
    }
    return mesh;
}

}  // namespace engine
