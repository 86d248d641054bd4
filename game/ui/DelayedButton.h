#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

// Hides the button now and shows it `delay` seconds later, unless the screen
// that owns the wait is hidden first (the next showing starts over).
void ShowButtonLater(engine::Behaviour& screen, engine::Handle<engine::Button> button, float delay);

}  // namespace game
