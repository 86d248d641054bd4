#pragma once

#include "engine/content/AssetRef.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

struct Template;

// Which mesh the object's renderer draws; the asset is shared, never copied.
class MeshFilter : public Component {
public:
    AssetRef<Mesh> sharedMesh;

    // The mesh that copies of a template draw: its root's MeshFilter mesh, or
    // none. Lets a display take over a template's look without making a copy.
    static AssetRef<Mesh> SharedMeshOf(const Template& objectTemplate);
};

}  // namespace engine
