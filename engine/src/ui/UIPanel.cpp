/*
 * Showing and hiding a panel switches its object's active flag, while IsShown reads the state of
 * the whole hierarchy, so Show alone doesn't decide the answer when a parent is inactive.
 */
#include "engine/ui/UIPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIActions.h"

namespace engine {

PD_COMPONENT(UIPanel, "A UI panel, shown and hidden by activating its object.") {
    fields.Add("letsPressesThrough", &UIPanel::letsPressesThrough);
}

void UIPanel::Show() {
    Owner()->SetActive(true);
}
void UIPanel::Hide() {
    Owner()->SetActive(false);
}
bool UIPanel::IsShown() const {
    return Owner()->ActiveInHierarchy();
}

// Close buttons of dialogs bind these.
PD_UI_ACTION(UIPanel, Show);
PD_UI_ACTION(UIPanel, Hide);

}  // namespace engine
