#pragma once

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineDrawer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

class AimTarget;

// Shows what each target switches, in a way that does not rest on colour: a
// word over the target naming its elements ("GATE", "HOLE", "CROSS", "WALL"),
// and a line from the target to each of them, in a colour of its own. When a
// target is hit, its line and word pulse.
class SwitchCues : public engine::Behaviour {
public:
    float lineWidth = 0.15f;
    float labelHeight = 2.4f;  // above the target's origin
    float fontSize = 72.0f;
    // A word is hidden once its target comes this close ahead of the camera, where it would fill
    // the view.
    float hideWithin = 9.0f;
    float pulseSeconds = 0.5f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Cue {
        engine::Handle<AimTarget> target;
        engine::Handle<engine::SceneObject> element;
        engine::Handle<engine::LineDrawer> line;
    };
    struct Label {
        engine::Handle<AimTarget> target;
        engine::Handle<engine::TextLabel> text;
        double pulseUntil = -1.0;
    };

    void TargetHit(bool state, AimTarget* target);
    void Add(AimTarget* target, engine::SceneObject& element, const char* word);

    engine::Handle<engine::Camera> camera_;
    std::vector<Cue> cues_;
    std::vector<Label> labels_;
};

}  // namespace game
