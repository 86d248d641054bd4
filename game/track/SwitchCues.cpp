/*
 * Builds and animates the cues that link targets to the elements they switch. Start collects four
 * kinds of element with their targets, and Add gives each target one label and each element one
 * line. Update places both from live positions, so the lines follow moving elements. TargetHit
 * only stores an end time in the label, from which Update derives the pulse.
 */
#include "game/track/SwitchCues.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Screen.h"
#include "game/track/AimTarget.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"

namespace game {

PD_COMPONENT(SwitchCues, "Words and lines that show what each target switches.") {
    fields.Add("lineWidth", &SwitchCues::lineWidth);
    fields.Add("labelHeight", &SwitchCues::labelHeight);
    fields.Add("fontSize", &SwitchCues::fontSize);
    fields.Add("hideWithin", &SwitchCues::hideWithin);
    fields.Add("pulseSeconds", &SwitchCues::pulseSeconds);
}

namespace {

// The top of the screen that the level number and the course bar take.
constexpr float kHudBand = 0.13f;

// Bright, well apart in hue and lightness; the words carry the meaning.
constexpr engine::Color kCueColors[] = {{1.0f, 0.55f, 0.0f, 0.9f},
                                        {1.0f, 0.95f, 0.2f, 0.9f},
                                        {0.95f, 0.3f, 0.95f, 0.9f},
                                        {0.2f, 0.95f, 0.95f, 0.9f},
                                        {1.0f, 1.0f, 1.0f, 0.9f}};

// Works for a type with an AimSwitcher handle; an element whose handle resolves to null gets no
// cue.
template <class Element>
void Collect(std::vector<std::pair<Element*, AimTarget*>>& out) {
    engine::Engine::Current().ForEachObjectOfType<Element>([&out](Element* element) {
        if (AimTarget* target = element->AimSwitcher.Get()) out.emplace_back(element, target);
    });
}

}  // namespace

void SwitchCues::Start() {
    std::vector<std::pair<StopZone*, AimTarget*>> gates;
    std::vector<std::pair<HoleZone*, AimTarget*>> holes;
    std::vector<std::pair<CrossZone*, AimTarget*>> crossings;
    std::vector<std::pair<SwichableWall*, AimTarget*>> walls;
    Collect(gates);
    Collect(holes);
    Collect(crossings);
    Collect(walls);
    // The order of these loops fixes the order of words in a shared label, and also the colours,
    // since a target takes its colour from when it is first met.
    for (auto& [element, target] : gates) Add(target, *element->Owner(), "GATE");
    for (auto& [element, target] : holes) Add(target, *element->Owner(), "HOLE");
    for (auto& [element, target] : crossings) Add(target, *element->Owner(), "CROSS");
    for (auto& [element, target] : walls) Add(target, *element->Owner(), "WALL");
    camera_ = engine::Camera::Main();
    // Run once now so that the new words and lines are in place before the next regular update.
    Update();
}

// A target that switches a hole and a wall gets one label reading "HOLE+WALL" and two lines; two
// holes still read "HOLE".
void SwitchCues::Add(AimTarget* target, engine::SceneObject& element, const char* word) {
    auto label = std::find_if(labels_.begin(), labels_.end(),
                              [target](const Label& each) { return each.target.Get() == target; });
    if (label == labels_.end()) {
        engine::SceneObject* object = engine::Engine::Current().CreateObject(
            "Cue " + target->Owner()->Name(), Owner(), GetScene());
        auto* text = object->AddComponent<engine::TextLabel>();
        text->text = word;
        text->fontSize = fontSize;
        labels_.push_back({target, text});
        // Adding to the vector invalidates the iterator from the search, so it is taken anew.
        label = labels_.end() - 1;
    } else if (label->text->text.find(word) == std::string::npos) {
        label->text->text += std::string("+") + word;
    }
    // The label's index picks the colour and wraps round after five: the sixth target, index 5,
    // takes the first colour again.
    const engine::Color color = kCueColors[size_t(label - labels_.begin()) % std::size(kCueColors)];
    label->text->color = {color.r, color.g, color.b, 1.0f};
    engine::SceneObject* object =
        engine::Engine::Current().CreateObject("Cue line", Owner(), GetScene());
    auto* line = object->AddComponent<engine::LineDrawer>();
    line->color = color;
    line->width = lineWidth;
    line->SetPositionCount(2);
    cues_.push_back({target, &element, line});
}

// The subscription follows the enabled state, so a hit while this is disabled starts no pulse.
void SwitchCues::OnEnable() {
    AimTarget::onCollide.Subscribe<&SwitchCues::TargetHit>(this);
}

void SwitchCues::OnDisable() {
    AimTarget::onCollide.Unsubscribe<&SwitchCues::TargetHit>(this);
}

void SwitchCues::TargetHit(bool, AimTarget* target) {
    // A second hit during a pulse starts it again at full strength.
    for (Label& label : labels_)
        if (label.target.Get() == target)
            label.pulseUntil = engine::Engine::Current().Time().time + pulseSeconds;
}

void SwitchCues::Update() {
    const double now = engine::Engine::Current().Time().time;
    for (Label& label : labels_) {
        const AimTarget* target = label.target.Get();
        engine::TextLabel* text = label.text.Get();
        if (!target || !text) continue;
        // Falls from 1 at the hit to 0: with 0.25 s left of 0.5 it is 0.5, which lifts the word by
        // 0.15, scales it by 1.2 and doubles the line width. The comparison also avoids a division
        // when pulseSeconds is 0.
        const float pulse =
            label.pulseUntil > now ? float((label.pulseUntil - now) / pulseSeconds) : 0.0f;
        // Without a camera the words stay shown. A target behind the camera has a negative
        // distance and so is hidden too; on a screen 1000 high, so is a word at y = 130 or less.
        const engine::Camera* camera = camera_.Get();
        const engine::Vector3 at =
            target->Owner()->Position() + engine::Vector3{0, labelHeight + 0.3f * pulse, 0};
        // Not too close, and not up where the HUD is.
        const bool shown =
            !camera || (at.z - camera->Owner()->Position().z > hideWithin &&
                        camera->WorldToScreenPoint(at).y > kHudBand * engine::Screen::Height());
        // Only the word is switched off; the target's lines stay drawn.
        if (text->Owner()->ActiveSelf() != shown) text->Owner()->SetActive(shown);
        text->Owner()->SetPosition(at);
        text->Owner()->SetLocalScale(engine::Vector3::One() * (1.0f + 0.4f * pulse));
        for (Cue& cue : cues_) {
            if (cue.target.Get() != target) continue;
            engine::LineDrawer* line = cue.line.Get();
            const engine::SceneObject* element = cue.element.Get();
            if (!line || !element) continue;
            line->SetPosition(0, target->Owner()->Position());
            line->SetPosition(1, element->Position());
            line->width = lineWidth * (1.0f + 2.0f * pulse);
        }
    }
}

}  // namespace game
