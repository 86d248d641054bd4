/*
 * Registers the plain label with the field declarations it shares with RichTextLabel.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/TextLabelFields.h"

namespace engine {

PD_COMPONENT(TextLabel, "Plain text in a UI element.") {
    DeclareTextLabelFields(fields);
}

}  // namespace engine
