#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/TextLabel.h"

namespace game {

// Tells the player, once each time saving stops working (a full disk, a file that can only be
// read), that progress cannot be kept right now. The game plays on and every later save tries
// again; the notice shows once more only after a save has worked in between, and a level load
// while saves keep failing does not bring it back.
class SaveNotice : public engine::Behaviour {
public:
    engine::Handle<engine::TextLabel> label;
    float seconds = 4.0f;

    void Start() override;
    void Update() override;

private:
    float shownFor_ = -1.0f;  // below 0: hidden
};

}  // namespace game
