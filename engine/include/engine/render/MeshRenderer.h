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
    // Set by code to keep an object in sight: where something stands in front
    // of it, it shows through in this colour (alpha 0: it does not).
    Color shownThrough{0, 0, 0, 0};
    // Set by code to see past an object: below 1 it is drawn see-through, at
    // this share of its material's opacity.
    float opacity = 1.0f;
};

}  // namespace engine
