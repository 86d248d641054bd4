/*
 * Registers the flat-coloured rectangle and declares its colour and corner radius as fields.
 */
#include "engine/ui/UIImage.h"

#include "engine/content/ColorField.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(UIImage, "A flat-coloured rect in a UI element.") {
    fields.Add("color", &UIImage::color);
    fields.Add("cornerRadius", &UIImage::cornerRadius);
}

}  // namespace engine
