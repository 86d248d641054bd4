/*
 * Writes the slot's text into its label at Start and hides the label's object when the end panel's
 * event arrives.
 */
#include "game/finish/FinishPlace.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RichTextLabel.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(FinishPlace, "The label of a finish slot.") {
    fields.Add("textPro", &FinishPlace::textPro);
    fields.Add("text", &FinishPlace::text);
}

void FinishPlace::Start() {
    engine::RichTextLabel* label =
        textPro ? textPro->GetComponent<engine::RichTextLabel>() : nullptr;
    if (label) label->text = text <= 0 ? std::string() : std::to_string(text) + "X";
    UIController::onEndPanelShown.Subscribe<&FinishPlace::EndPanelShown>(this);
}

// The static event outlives this object, so the subscription made in Start has to end here or a
// later raise would call a destroyed component.
void FinishPlace::OnDestroy() {
    UIController::onEndPanelShown.Unsubscribe<&FinishPlace::EndPanelShown>(this);
}

void FinishPlace::EndPanelShown() {
    if (engine::SceneObject* label = textPro.Get()) label->SetActive(false);
}

}  // namespace game
