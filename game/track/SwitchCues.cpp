/*
 * Builds one word per target and one line per switched element at start, then places them anew in
 * every Update. Start gathers the elements of four kinds and passes them to Add, which lets
 * elements with the same target share a label. Update refills taken_ with the HUD's rectangles and
 * walks the targets by z; PlaceWord looks for a free spot for each word, and a placed word joins
 * taken_ and blocks those after it. A hit only sets a deadline on the label, from which Update
 * works out the pulse.
 */
#include "game/track/SwitchCues.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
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
    fields.Add("words", &SwitchCues::words);
    fields.Add("keepOut", &SwitchCues::keepOut);
}

namespace {

// A word's box, in reference pixels per letter and around the text.
constexpr float kLetterWidth = 0.62f;
constexpr float kPadding = 24.0f;
constexpr float kEdgeMargin = 8.0f;  // screen pixels kept free at the screen's edge

// Bright, well apart in hue and lightness; the words carry the meaning.
constexpr engine::Color kCueColors[] = {{1.0f, 0.55f, 0.0f, 0.9f},
                                        {1.0f, 0.95f, 0.2f, 0.9f},
                                        {0.95f, 0.3f, 0.95f, 0.9f},
                                        {0.2f, 0.95f, 0.95f, 0.9f},
                                        {1.0f, 1.0f, 1.0f, 0.9f}};

// Works for any element type with an AimSwitcher handle. An element whose handle is empty is
// passed over and so gets neither word nor line.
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
    // The order of these four loops decides the order within a word, so a target with a wall and a
    // gate reads "GATE+WALL". It also decides which target gets which colour, as labels are
    // coloured in order of creation.
    for (auto& [element, target] : gates) Add(target, *element->Owner(), "GATE");
    for (auto& [element, target] : holes) Add(target, *element->Owner(), "HOLE");
    for (auto& [element, target] : crossings) Add(target, *element->Owner(), "CROSS");
    for (auto& [element, target] : walls) Add(target, *element->Owner(), "WALL");
    camera_ = engine::Camera::Main();
    // Gives the new words and lines their places at once; Add leaves them without any.
    Update();
}

void SwitchCues::Add(AimTarget* target, engine::SceneObject& element, const char* word) {
    auto label = std::find_if(labels_.begin(), labels_.end(),
                              [target](const Label& each) { return each.target.Get() == target; });
    if (label == labels_.end()) {
        engine::SceneObject* object = engine::Engine::Current().CreateObject(
            "Cue " + target->Owner()->Name(), words.Get(), GetScene());
        auto* layout = object->AddComponent<engine::RectTransform>();
        // Both anchors share one point, so Update can set position and size directly from screen
        // pixels divided by the canvas scale.
        layout->anchorMin = layout->anchorMax = {0, 0};
        auto* text = object->AddComponent<engine::TextLabel>();
        text->text = word;
        text->fontSize = fontSize;
        labels_.push_back({target, text});
        // push_back may have moved the vector's storage, so the iterator is taken again before its
        // index is used below.
        label = labels_.end() - 1;
    } else if (label->text->text.find(word) == std::string::npos) {
        // Two gates on one target still read "GATE" once. The test is a substring search, which
        // holds because none of the four words contains another.
        label->text->text += std::string("+") + word;
    }
    // Colours repeat after the fifth target: label index 5 gives 5 % 5 = 0, the first colour
    // again.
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

void SwitchCues::OnEnable() {
    AimTarget::onCollide.Subscribe<&SwitchCues::TargetHit>(this);
}

// The event is static and outlives this component, so the subscription must not stay behind.
void SwitchCues::OnDisable() {
    AimTarget::onCollide.Unsubscribe<&SwitchCues::TargetHit>(this);
}

// The new state is ignored, since switching on and off pulse alike. A second hit during a pulse
// starts it again at full strength.
void SwitchCues::TargetHit(bool, AimTarget* target) {
    for (Label& label : labels_)
        if (label.target.Get() == target)
            label.pulseUntil = engine::Engine::Current().Time().time + pulseSeconds;
}

// End points are read afresh on each call because walls and holes move. At full pulse the width
// triples, from 0.15 to 0.45 with the defaults.
void SwitchCues::UpdateLines(const AimTarget& target, float pulse) {
    for (Cue& cue : cues_) {
        if (cue.target.Get() != &target) continue;
        engine::LineDrawer* line = cue.line.Get();
        const engine::SceneObject* element = cue.element.Get();
        if (!line || !element) continue;
        line->SetPosition(0, target.Owner()->Position());
        line->SetPosition(1, element->Position());
        line->width = lineWidth * (1.0f + 2.0f * pulse);
    }
}

bool SwitchCues::PlaceWord(const engine::Rect& bounds, engine::Vector2 spot, engine::Vector2 size,
                           engine::Rect& placed) const {
    const engine::Vector2 half = size * 0.5f;
    const float left = bounds.min.x + half.x + kEdgeMargin,
                right = bounds.max.x - half.x - kEdgeMargin;
    const float top = bounds.min.y + half.y + kEdgeMargin,
                bottom = bounds.max.y - half.y - kEdgeMargin;
    // std::clamp is undefined when its lower bound exceeds the upper, so a word too large for the
    // bounds is turned away first.
    if (top > bottom || left > right) return false;
    const engine::Vector2 centre{std::clamp(spot.x, left, right), std::clamp(spot.y, top, bottom)};
    engine::Rect rect{centre - half, centre + half};
    // Steps up or down past whatever it lands on, the shorter way that stays inside.
    for (size_t step = 0; step <= taken_.size(); ++step) {
        const auto hit = std::find_if(taken_.begin(), taken_.end(),
                                      [&rect](const engine::Rect& r) { return rect.Overlaps(r); });
        if (hit == taken_.end()) {
            placed = rect;
            return true;
        }
        // A pixel more than the overlap, so that rounding leaves no sliver.
        const float down = hit->max.y - rect.min.y + 1, up = rect.max.y - hit->min.y + 1;
        const bool canDown = rect.max.y + down <= bounds.max.y - kEdgeMargin;
        const bool canUp = rect.min.y - up >= bounds.min.y + kEdgeMargin;
        if (!canDown && !canUp) return false;
        // A word at 100 to 150 on a piece at 120 to 180 needs 81 down or 31 up, so it goes up if
        // there is room. Only y changes; x stays as clamped.
        const float shift = canDown && (!canUp || down <= up) ? down : -up;
        rect.min.y += shift;
        rect.max.y += shift;
    }
    // Two pieces can push a word back and forth between them, so the tries are limited to one more
    // than the number of rectangles.
    return false;
}

void SwitchCues::Update() {
    const double now = engine::Engine::Current().Time().time;
    const engine::Camera* camera = camera_.Get();
    const engine::SceneObject* panel = words.Get();
    const engine::Canvas* canvas = panel ? panel->GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::UILayout layout = engine::UIEventSystem::Current().Layout();
    // The floor keeps the divisions by scale further down from dividing by zero.
    const float scale = canvas ? std::max(layout.ScaleOf(*canvas), 1e-6f) : 1.0f;
    taken_.clear();
    for (const auto& piece : keepOut)
        if (const engine::SceneObject* object = piece.Get(); object && object->ActiveInHierarchy())
            if (const auto rect = layout.ScreenRectOf(*object)) taken_.push_back(*rect);
    // The nearest target's word first: it is the one the player needs now.
    order_.resize(labels_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    const auto ahead = [this](size_t i) {
        const AimTarget* target = labels_[i].target.Get();
        // A target that is gone sorts last and is skipped in the loop below.
        return target ? target->Owner()->Position().z : std::numeric_limits<float>::infinity();
    };
    // Ties go by index, as a stable sort would order them, without the buffer it allocates.
    std::sort(order_.begin(), order_.end(), [&ahead](size_t a, size_t b) {
        const float za = ahead(a), zb = ahead(b);
        return za < zb || (za == zb && a < b);
    });
    for (size_t i : order_) {
        Label& label = labels_[i];
        const AimTarget* target = label.target.Get();
        engine::TextLabel* text = label.text.Get();
        if (!target || !text) continue;
        // Falls from 1 to 0 over pulseSeconds: with 0.25 s left of 0.5 s it is 0.5. With
        // pulseSeconds at 0 the deadline is never later than now, so the division is not reached.
        const float pulse =
            label.pulseUntil > now ? float((label.pulseUntil - now) / pulseSeconds) : 0.0f;
        // Comes before the visibility test, so the lines are kept up to date even while the word
        // is hidden.
        UpdateLines(*target, pulse);
        const engine::Vector3 at =
            target->Owner()->Position() + engine::Vector3{0, labelHeight + 0.3f * pulse, 0};
        const engine::Vector3 spot = camera ? camera->WorldToScreenPoint(at) : engine::Vector3{};
        const float grow = 1.0f + 0.4f * pulse;
        // "GATE" at font size 44, scale 1 and no pulse takes 0.62 * 44 * 4 + 24 = 133.12 by 57.2
        // pixels. The pulse enlarges the box too, so a growing word still keeps clear of its
        // neighbours.
        const engine::Vector2 size =
            engine::Vector2{kLetterWidth * fontSize * float(text->text.size()) + kPadding,
                            1.3f * fontSize} *
            (grow * scale);
        engine::Rect placed;
        // The order matters: the camera is tested before it is used, and PlaceWord runs last
        // because a point behind the near plane has no usable screen position. `placed` is set
        // only when this comes out true.
        const bool shown = camera && at.z - camera->Owner()->Position().z > hideWithin &&
                           spot.z > camera->nearClipPlane &&
                           PlaceWord(layout.SafeRect(), {spot.x, spot.y}, size, placed);
        if (text->Owner()->ActiveSelf() != shown) text->Owner()->SetActive(shown);
        if (!shown) continue;
        // Hidden words never get here, so they take no room from the targets further along.
        taken_.push_back(placed);
        text->fontSize = fontSize * grow;
        if (auto* rect = text->Owner()->GetComponent<engine::RectTransform>()) {
            // The centre goes back from screen to reference pixels: at scale 2, a centre at x =
            // 600 becomes 300.
            rect->anchoredPosition = (placed.min + placed.max) * (0.5f / scale);
            rect->sizeDelta = size / scale;
        }
    }
}

}  // namespace game
