/*
 * Switches the button's object off at once and hands GameManager::Invoke a callback, tied to the
 * screen, that switches it on again after the delay.
 */
#include "game/ui/DelayedButton.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"

namespace game {

void ShowButtonLater(engine::Behaviour& screen, engine::Handle<engine::Button> button,
                     float delay) {
    engine::Button* now = button.Get();
    if (!now) return;
    now->Owner()->SetActive(false);
    GameManager::Invoke(
        &screen,
        [button] {
            // Looked up again through the handle, since the button may be gone when the wait ends.
            if (engine::Button* later = button.Get()) later->Owner()->SetActive(true);
        },
        delay);
}

}  // namespace game
