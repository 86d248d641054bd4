#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

// A tappable UI element. UIEventSystem clicks it when a pointer press and its
// release, or a touch that begins and ends, both land on it.
class Button : public Component {
public:
    bool interactable = true;
    // Drawn grey while it still takes taps: a control with nothing left to spend.
    bool dimmed = false;
    // Authored targets, run before the listeners that code adds.
    std::vector<ClickBinding> onClick;

    void AddClickListener(std::function<void()> listener);
    // A method of a component, called for as long as that component lives.
    template <auto Method, class T>
    void AddClickListener(T* target) {
        AddClickListener([target = Handle<T>(target)] {
            if (T* live = target.Get()) (live->*Method)();
        });
    }
    // Runs the bindings and listeners when interactable and active.
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
