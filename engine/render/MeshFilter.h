#pragma once

#include "engine/content/AssetRef.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Which mesh the object's renderer draws; the asset is shared, never copied.
class MeshFilter : public Component {
public:
    AssetRef<Mesh> sharedMesh;
};

}  // namespace engine
