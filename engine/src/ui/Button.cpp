/*
 * Runs a button's click: first the bindings declared in content, then the listeners added from
 * code, in the order they were added.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(Button, "A tappable UI element with click bindings.") {
    fields.Add("interactable", &Button::interactable);
    fields.Add("onClick", &Button::onClick);
}

void Button::AddClickListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

// The interactable and enabled checks are made once, up front, so a binding that disables the
// button does not stop the remaining bindings and listeners of this click.
void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Copies: a listener may add listeners or change the bindings.
    const std::vector<ClickBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const ClickBinding& binding : bindings) binding.Run();
    for (const auto& listener : listeners) listener();
}

}  // namespace engine
