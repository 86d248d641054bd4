#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameTypes.h"

namespace game {

// An in-game button that spends one unit of its resource per tap; its badge
// shows what is left from the start of the run, and an empty button is grey.
class ResourceButton : public engine::Behaviour {
public:
    engine::Handle<engine::TextLabel> counterLabel;
    GameResouces gameResouce = GameResouces::None;
    static inline engine::StaticEvent<GameResouces, int> onUseResource;
    static inline engine::StaticEvent<GameResouces> onOutOfResource;

    void Start() override;

    // Bound to the button's click in content.
    void onClick();
    // Shows the stock again after a rewarded video.
    void RewardedVideoAdClosedEvent();

private:
    int StoredCount() const;
    void ShowStock();
};

}  // namespace game
