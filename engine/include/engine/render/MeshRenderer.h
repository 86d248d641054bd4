#pragma once

#include "engine/content/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws the object's MeshFilter mesh with a shared material. Recolouring an
// object means assigning another material asset: every renderer that points
// at a material shows the same colour.
class MeshRenderer : public Component {
public:
    AssetRef<Material> sharedMaterial;
    bool castShadows = true;
    // Set by code to see through an object for a while (below 1 it is drawn
    // see-through, with the transparent objects); the material stays shared.
    float alpha = 1.0f;
};

}  // namespace engine
