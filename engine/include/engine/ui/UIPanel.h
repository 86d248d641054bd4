#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A screen or dialog: shown and hidden by activating its object, so every
// behaviour on it gets its enable and disable hooks. A shown panel catches the
// presses that land on it, unless it lets them through to the game below
// (the in-game screen: only its own controls take presses).
class UIPanel : public Component {
public:
    bool letsPressesThrough = false;

    void Show();
    void Hide();
    bool IsShown() const;
};

}  // namespace engine
