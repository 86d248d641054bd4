#pragma once

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineDrawer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLabel.h"

namespace game {

class AimTarget;

// Shows what each target switches, in a way that does not rest on colour: a
// word over the target naming its elements ("GATE", "HOLE", "CROSS", "WALL"),
// and a line from the target to each of them, in a colour of its own. When a
// target is hit, its line and word pulse. The words are screen text: a word
// whose spot is off the screen waits at its edge, and words step aside from
// the HUD and from each other (nearest target first); one that finds no room
// is left out.
class SwitchCues : public engine::Behaviour {
public:
    float lineWidth = 0.15f;
    float labelHeight = 2.4f;  // above the target's origin
    float fontSize = 44.0f;    // reference pixels
    // A word is hidden once its target comes this close ahead of the camera, well behind the
    // runner; a target beside or just behind the runner may still be hit.
    float hideWithin = 0.5f;
    float pulseSeconds = 0.5f;
    // The UI element (shown with the race) the words are placed in.
    engine::Handle<engine::SceneObject> words;
    // The HUD's pieces that no word may cover.
    std::vector<engine::Handle<engine::SceneObject>> keepOut;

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
    void UpdateLines(const AimTarget& target, float pulse);
    // Where the word goes inside `bounds` (the screen's safe area), in screen
    // pixels; false when it finds no room.
    bool PlaceWord(const engine::Rect& bounds, engine::Vector2 spot, engine::Vector2 size,
                   engine::Rect& placed) const;

    engine::Handle<engine::Camera> camera_;
    std::vector<Cue> cues_;
    std::vector<Label> labels_;
    // Kept between frames, so that a frame allocates nothing.
    std::vector<size_t> order_;
    std::vector<engine::Rect> taken_;
};

}  // namespace game
