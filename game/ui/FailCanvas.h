#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

class UIController;

// The failure screen: replay at once, dismiss after 2 s.
class FailCanvas : public engine::Behaviour {
public:
    engine::Handle<game::UIController> UIController;
    // Authored; the controller's source plays the failure jingle.
    engine::Handle<engine::AudioSource> _audioSourceaudio;
    engine::Handle<engine::Button> replayButton;
    engine::Handle<engine::Button> dismissButton;
    static inline engine::StaticEvent<> onReplayAction;

    void Start() override;
    void OnEnable() override;

    void replayAction();
    void dismissAction();
};

}  // namespace game
