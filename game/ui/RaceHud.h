#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Player;
class SecondPlayer;

// The race at a glance while it runs: the level number, the course as a bar
// from the start to the finish with a dot for each runner, and a badge that
// floats over the user's runner on screen, above any boxes in front of it.
class RaceHud : public engine::Behaviour {
public:
    engine::Handle<engine::TextLabel> levelLabel;
    // Children of the bar, placed along it by their anchors' x.
    engine::Handle<engine::SceneObject> userDot;
    engine::Handle<engine::SceneObject> rivalDot;
    // Placed on the screen over the user's runner; hidden when it is behind the camera.
    engine::Handle<engine::SceneObject> userMarker;
    float markerHeight = 1.9f;  // world units above the runner's feet

    void OnEnable() override;
    void Update() override;

private:
    void PlaceDot(engine::Handle<engine::SceneObject>& dot, float z) const;
    void PlaceMarker();

    engine::Handle<Player> user_;
    engine::Handle<SecondPlayer> rival_;
    engine::Handle<engine::Camera> camera_;
    float startZ_ = 0.0f;
    float finishZ_ = 1.0f;
};

}  // namespace game
