/*
 * Records why the user's runner failed and writes the end screens' texts. Static events from holes
 * and walls go through Note, which keeps the first cause in loss_ until a level starts or goes
 * idle. Update offers each label to Fill on every frame, and texts are built only for labels that
 * are showing. LossReason combines the recorded cause with the level state and the filled boxes.
 */
#include "game/ui/RaceReport.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishPlace.h"
#include "game/finish/FinishZone.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/track/HoleZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"

namespace game {

PD_COMPONENT(RaceReport, "What the end screens say: why a level was lost, and the scores.") {
    fields.Add("reasonLabel", &RaceReport::reasonLabel);
    fields.Add("userLabels", &RaceReport::userLabels);
    fields.Add("rivalLabels", &RaceReport::rivalLabels);
}

namespace {

std::string Capitalised(std::string text) {
    // The cast is needed because toupper is undefined for a negative char.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Only 1 takes the singular: "0 filled boxes", "1 filled box".
std::string Boxes(int count) {
    return std::to_string(count) + (count == 1 ? " filled box" : " filled boxes");
}

// ", slot 2X": the label of the finish slot that a score selects, if it has one.
std::string SlotOf(int filledBoxes) {
    const FinishZone* finish = engine::Engine::Current().FindObjectOfType<FinishZone>();
    if (!finish || finish->finishZones.empty()) return {};
    // A score is used as the slot's index: with 5 slots, a score of 2 picks index 2 and a score of
    // 7 the last, 4. The list must not be empty here, as the upper bound would be -1, below the
    // lower one.
    const size_t slot = size_t(std::clamp(filledBoxes, 0, int(finish->finishZones.size()) - 1));
    const engine::SceneObject* object = finish->finishZones[slot].Get();
    const FinishPlace* place = object ? object->GetComponent<FinishPlace>() : nullptr;
    if (!place || place->text <= 0) return {};
    return ", slot " + std::to_string(place->text) + "X";
}

// Builds, for instance, "You: 3 filled boxes, slot 2X". Works for any component type with a
// filledBoxes count, and gives an empty text when the scene has no such runner.
template <class Runner>
std::string Result(const char* who) {
    const Runner* runner = engine::Engine::Current().FindObjectOfType<Runner>();
    if (!runner) return {};
    return std::string(who) + ": " + Boxes(runner->filledBoxes) + SlotOf(runner->filledBoxes);
}

}  // namespace

void RaceReport::OnEnable() {
    GameManager::onLevelStateChanged.Subscribe<&RaceReport::LevelStateChanged>(this);
    HoleZone::onFallDown.Subscribe<&RaceReport::FellInHole>(this);
    SwichableWall::onFail.Subscribe<&RaceReport::HitWall>(this);
    WallZone::onWallEnter.Subscribe<&RaceReport::HitWall>(this);
}

void RaceReport::OnDisable() {
    GameManager::onLevelStateChanged.Unsubscribe<&RaceReport::LevelStateChanged>(this);
    HoleZone::onFallDown.Unsubscribe<&RaceReport::FellInHole>(this);
    SwichableWall::onFail.Unsubscribe<&RaceReport::HitWall>(this);
    WallZone::onWallEnter.Unsubscribe<&RaceReport::HitWall>(this);
}

void RaceReport::LevelStateChanged(LevelState state) {
    // Failure and completion leave loss_ alone, so the cause is still there when the end screen
    // asks for it.
    if (state == LevelState::LevelStarted || state == LevelState::LevelIdle) loss_ = Loss::None;
}

void RaceReport::FellInHole(engine::SceneObject* obj) {
    Note(obj, Loss::Hole);
}

void RaceReport::HitWall(engine::SceneObject* obj) {
    Note(obj, Loss::Wall);
}

// Boxes of the rival are ignored, as are hits after the level is completed.
void RaceReport::Note(engine::SceneObject* obj, Loss loss) {
    // The user's runner fails on the first of its boxes to meet one; later ones change nothing.
    if (loss_ == Loss::None && !GameManager::IsLevelCompleted() &&
        RoadRunner::CarriesBoxOfSide(obj, PlayerSide::Player))
        loss_ = loss;
}

std::string RaceReport::LossReason() const {
    if (!GameManager::IsLevelFailed()) return {};
    // A recorded hit outranks the score. With no hit the level was lost on boxes, and a user with
    // none gets a reason of its own rather than a comparison.
    if (loss_ == Loss::Hole) return "your box fell in the hole";
    if (loss_ == Loss::Wall) return "the wall stopped you";
    const Player* user = engine::Engine::Current().FindObjectOfType<Player>();
    if (!user || user->filledBoxes == 0) return "you filled no box";
    return "the rival filled more boxes";
}

// Calls makeText only for a label that is active, which spares the scene searches during the race.
// Returning false for an unchanged text makes the loss go to the log once per new reason and not
// every frame.
template <class MakeText>
bool RaceReport::Fill(engine::Handle<engine::TextLabel>& label, MakeText makeText) {
    engine::TextLabel* target = label.Get();
    if (!target || !target->IsActiveAndEnabled()) return false;
    std::string text = makeText();
    if (target->text == text) return false;
    target->text = std::move(text);
    return true;
}

void RaceReport::Update() {
    // The labels sit on end screens: written while shown, from the race as it ended.
    // On the failure screen the reason is a sentence of its own.
    if (Fill(reasonLabel, [this] { return Capitalised(LossReason()); }))
        engine::Log::Write("level lost: " + LossReason());
    // The result of Fill is dropped here, as only the loss reason is logged.
    for (auto& label : userLabels) Fill(label, [] { return Result<Player>("You"); });
    for (auto& label : rivalLabels) Fill(label, [] { return Result<SecondPlayer>("Rival"); });
}

}  // namespace game
