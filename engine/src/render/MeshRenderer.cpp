/*
 * Registers the shared material and the shadow switch as fields of the component that draws an
 * object's mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(MeshRenderer, "Draws the object's mesh with a shared material.") {
    fields.Add("sharedMaterial", &MeshRenderer::sharedMaterial);
    fields.Add("castShadows", &MeshRenderer::castShadows);
}

}  // namespace engine
