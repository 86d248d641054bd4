/*
 * Registers the mesh component type with one content field, its shared mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(MeshFilter, "The mesh that the object's MeshRenderer draws.") {
    fields.Add("sharedMesh", &MeshFilter::sharedMesh);
}

}  // namespace engine
