#pragma once

#include "engine/content/ColorField.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// The authored fields every text label type has, declared by each type's PD_COMPONENT.
template <class T>
void DeclareTextLabelFields(FieldDeclarations<T>& fields) {
    fields.Add("text", &TextLabel::text);
    fields.Add("fontSize", &TextLabel::fontSize);
    fields.Add("color", &TextLabel::color);
    fields.Add("alignment", &TextLabel::alignment);
}

}  // namespace engine
