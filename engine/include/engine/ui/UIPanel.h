#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A screen or dialog: shown and hidden by activating its object, so every
// behaviour on it gets its enable and disable hooks.
class UIPanel : public Component {
public:
    void Show();
    void Hide();
    bool IsShown() const;
};

}  // namespace engine
