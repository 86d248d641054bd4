#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameTypes.h"

namespace game {

// Keeps what the end screens tell the player: why a level was lost (the
// first of the user's boxes to meet a hole or a wall, else the finish's
// verdict) and each runner's filled boxes with the finish slot they reached.
// It listens for the whole sitting from the UI root, and fills its labels
// when the end screens that hold them are shown.
class RaceReport : public engine::Behaviour {
public:
    engine::Handle<engine::TextLabel> reasonLabel;  // on the failure screen
    // Each runner's filled boxes, on both end screens.
    std::vector<engine::Handle<engine::TextLabel>> userLabels;
    std::vector<engine::Handle<engine::TextLabel>> rivalLabels;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // "your box fell in the hole", ...; empty while the level is not lost.
    std::string LossReason() const;

private:
    enum class Loss { None, Hole, Wall };

    void LevelStateChanged(LevelState state);
    void FellInHole(engine::SceneObject* obj);
    void HitWall(engine::SceneObject* obj);
    void Note(engine::SceneObject* obj, Loss loss);
    template <class MakeText>
    // True when the shown label took a new text.
    bool Fill(engine::Handle<engine::TextLabel>& label, MakeText makeText);

    Loss loss_ = Loss::None;
};

}  // namespace game
