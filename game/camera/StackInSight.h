#pragma once

#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"

namespace game {

class AimTarget;
class Player;
class SecondPlayer;

// Keeps the race in sight past the user's own stack while the race runs: a
// stacked box that would cover the HUD, the next target with its word, or
// the road on to that target is drawn see-through.
class StackInSight : public engine::Behaviour {
public:
    // The HUD's pieces (level number, course bar, pause button).
    std::vector<engine::Handle<engine::SceneObject>> keepClear;
    float seeThroughOpacity = 0.15f;
    float wordHeight = 3.0f;  // world units above the target's origin that its word reaches
    float roadAhead =
        25.0f;  // the road kept in sight when the next target is nearer or none is left

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The target the user's runner meets next: ahead of it, and nearer its road than the rival's.
    static AimTarget* NextTarget(const Player& user, const SecondPlayer* rival);
    // Where a box of this size at this pose covers the screen; empty when behind the camera.
    static std::optional<engine::Rect> ScreenRectOf(const engine::Camera& camera,
                                                    engine::Vector3 centre,
                                                    engine::Vector3 halfSize);

private:
    void Show(bool seeThrough);
    void GatherKeepClear(const engine::Camera& camera);

    engine::Handle<Player> user_;
    engine::Handle<SecondPlayer> rival_;
    std::vector<engine::Rect> clear_;  // kept between frames: a frame allocates nothing
};

}  // namespace game
