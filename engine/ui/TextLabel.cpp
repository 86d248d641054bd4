/*
 * Registers the plain text label and declares its fields directly, under names that match the
 * members.
 */
#include "engine/ui/TextLabel.h"

#include "engine/content/ColorField.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(TextLabel, "Plain text in a UI element.") {
    fields.Add("text", &TextLabel::text);
    fields.Add("fontSize", &TextLabel::fontSize);
    fields.Add("color", &TextLabel::color);
    fields.Add("alignment", &TextLabel::alignment);
}

}  // namespace engine
