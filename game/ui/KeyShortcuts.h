#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

class MainCanvas;

// The keys a player tries on a desktop. Escape acts as a phone's back key: it
// taps the first shown button of `backButtons` (the end screens' dismiss,
// Resume while paused, the pause button while racing). Space and Return start play on the main
// screen, or tap the first shown button of `confirmButtons` (Continue, Replay).
// A button that is held back or hidden is not pressed by its key either.
class KeyShortcuts : public engine::Behaviour {
public:
    KeyShortcuts() { updatesWhilePaused = true; }  // Escape resumes a paused race

    engine::Handle<game::MainCanvas> mainCanvas;
    std::vector<engine::Handle<engine::Button>> backButtons;
    std::vector<engine::Handle<engine::Button>> confirmButtons;

    void Update() override;

private:
    static bool ClickFirstShown(const std::vector<engine::Handle<engine::Button>>& buttons);
};

}  // namespace game
