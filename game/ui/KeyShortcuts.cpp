/*
 * Polls the keyboard in Update and turns key presses into clicks on the buttons that are usable at
 * that moment. The order of each list sets the priority, as the search stops at the first button
 * that qualifies.
 */
#include "game/ui/KeyShortcuts.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/MainCanvas.h"

namespace game {

PD_COMPONENT(KeyShortcuts, "Escape, Space and Return as a phone player's back key and taps.") {
    fields.Add("mainCanvas", &KeyShortcuts::mainCanvas);
    fields.Add("backButtons", &KeyShortcuts::backButtons);
    fields.Add("confirmButtons", &KeyShortcuts::confirmButtons);
}

bool KeyShortcuts::ClickFirstShown(const std::vector<engine::Handle<engine::Button>>& buttons) {
    for (const auto& handle : buttons) {
        engine::Button* button = handle.Get();
        // Skips an empty handle, a button that is hidden or disabled, and one that is shown but
        // does not accept input.
        if (button && button->IsActiveAndEnabled() && button->interactable) {
            button->Click();
            return true;
        }
    }
    return false;
}

void KeyShortcuts::Update() {
    const engine::Input& input = engine::Input::Current();
    if (input.KeyDown(engine::Key::Escape)) ClickFirstShown(backButtons);
    // Both keys share one branch, so pressing them in the same frame acts once.
    if (input.KeyDown(engine::Key::Space) || input.KeyDown(engine::Key::Return)) {
        MainCanvas* main = mainCanvas.Get();
        if (main && main->IsActiveAndEnabled())
            main->playAction();
        else
            ClickFirstShown(confirmButtons);
    }
}

}  // namespace game
