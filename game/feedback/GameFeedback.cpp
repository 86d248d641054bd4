/*
 * Answers race events with sounds and screen effects. Start resolves the sound names to clips and
 * gathers the audio sources on the owner; OnEnable and OnDisable connect and disconnect the
 * handlers, which filter their event and pass a Sound index to Play. A lost level also starts a
 * flash that Update then fades, and flashStart_ links the two: a negative value means no flash is
 * running.
 */
#include "game/feedback/GameFeedback.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/runners/RoadRunner.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/ShootControl.h"
#include "game/stack/Box.h"
#include "game/track/AimTarget.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/WallZone.h"

namespace game {

PD_COMPONENT(GameFeedback, "Sounds, a hit burst and a loss flash that answer the player.") {
    fields.Add("throwSound", &GameFeedback::throwSound);
    fields.Add("hitSound", &GameFeedback::hitSound);
    fields.Add("pickUpSound", &GameFeedback::pickUpSound);
    fields.Add("fillSound", &GameFeedback::fillSound);
    fields.Add("wallBreakSound", &GameFeedback::wallBreakSound);
    fields.Add("fallSound", &GameFeedback::fallSound);
    fields.Add("winSound", &GameFeedback::winSound);
    fields.Add("loseSound", &GameFeedback::loseSound);
    fields.Add("hitBurst", &GameFeedback::hitBurst);
    fields.Add("lossFlash", &GameFeedback::lossFlash);
    fields.Add("flashSeconds", &GameFeedback::flashSeconds);
}

void GameFeedback::Start() {
    // Entry i must belong to enumerator i of Sound, because Play looks clips up by that
    // enumerator; a new sound goes in at the same place in both lists.
    const std::string* names[kSoundCount] = {&throwSound,     &hitSound,  &pickUpSound, &fillSound,
                                             &wallBreakSound, &fallSound, &winSound,    &loseSound};
    engine::Content& content = engine::Engine::Current().GetContent();
    for (int i = 0; i < kSoundCount; ++i) {
        // An empty name leaves the clip null, and Play passes over null clips, as it also does for
        // events that arrive before Start has run.
        if (names[i]->empty()) continue;
        const engine::Result<const engine::SoundClip*> clip =
            content.FindAsset<engine::SoundClip>(*names[i]);
        clips_[i] = clip.ValueOr(nullptr);
        if (!clip) content.NoteOptionalAssetProblem(*names[i], clip.Error());
    }
    Owner()->GetComponents(voices_);
}

void GameFeedback::OnEnable() {
    ShootControl::onThrow.Subscribe<&GameFeedback::Thrown>(this);
    CannonControl::onThrow.Subscribe<&GameFeedback::Thrown>(this);
    AimTarget::onCollide.Subscribe<&GameFeedback::TargetHit>(this);
    Box::onBoxCollect.Subscribe<&GameFeedback::BoxCollected>(this);
    StopZone::onStopZoneEnter.Subscribe<&GameFeedback::BoxInStopZone>(this);
    WallZone::onBreak.Subscribe<&GameFeedback::WallBroken>(this);
    HoleZone::onFallDown.Subscribe<&GameFeedback::BoxFell>(this);
    GameManager::onLevelStateChanged.Subscribe<&GameFeedback::LevelStateChanged>(this);
}

// Mirrors OnEnable pair by pair: the events are static, so a subscription left out here would go
// on calling this object after it is disabled.
void GameFeedback::OnDisable() {
    ShootControl::onThrow.Unsubscribe<&GameFeedback::Thrown>(this);
    CannonControl::onThrow.Unsubscribe<&GameFeedback::Thrown>(this);
    AimTarget::onCollide.Unsubscribe<&GameFeedback::TargetHit>(this);
    Box::onBoxCollect.Unsubscribe<&GameFeedback::BoxCollected>(this);
    StopZone::onStopZoneEnter.Unsubscribe<&GameFeedback::BoxInStopZone>(this);
    WallZone::onBreak.Unsubscribe<&GameFeedback::WallBroken>(this);
    HoleZone::onFallDown.Unsubscribe<&GameFeedback::BoxFell>(this);
    GameManager::onLevelStateChanged.Unsubscribe<&GameFeedback::LevelStateChanged>(this);
}

void GameFeedback::Play(Sound sound) {
    // The empty check also keeps the modulo below from dividing by zero. The counter moves only
    // when a sound is played, so three sources are used in the order 0, 1, 2, 0.
    if (!GameManager::soundToggle || !clips_[sound] || voices_.empty()) return;
    engine::AudioSource* voice = voices_[nextVoice_++ % voices_.size()];
    voice->clip = {clips_[sound], clips_[sound]->name};
    voice->Play();
}

void GameFeedback::Thrown() {
    Play(Throw);
}

void GameFeedback::TargetHit(bool, AimTarget* target) {
    Play(Hit);
    engine::ParticleSystem* burst = hitBurst.Get();
    if (!burst || !target) return;
    burst->Owner()->SetPosition(target->Owner()->Position());
    burst->Play();
}

void GameFeedback::BoxCollected(PlayerSide side) {
    if (side == PlayerSide::Player) Play(PickUp);
}

void GameFeedback::BoxInStopZone(float, engine::SceneObject* box) {
    if (RoadRunner::CarriesBoxOfSide(box, PlayerSide::Player)) Play(Fill);
}

void GameFeedback::WallBroken(WallZone* wall) {
    // Each push of a broken wall's parts reports it again: one crash per wall.
    if (lastBrokenWall_.Get() == wall) return;
    // Only the latest wall is remembered, so reports of walls A, A, B make two crashes.
    lastBrokenWall_ = wall;
    Play(WallBreak);
}

void GameFeedback::BoxFell(engine::SceneObject* box) {
    if (RoadRunner::CarriesBoxOfSide(box, PlayerSide::Player)) Play(Fall);
}

void GameFeedback::LevelStateChanged(LevelState state) {
    if (state == LevelState::LevelCompleted) Play(Win);
    if (state != LevelState::LevelFailed) return;
    // A box that fails the level reports its fall just after: the loss is heard after it.
    GameManager::Invoke(
        this, [this] { Play(Lose); }, kLoseDelay);
    if (engine::UIImage* flash = lossFlash.Get()) {
        // During a fade color.a is already lowered, so the full alpha is taken only when no flash
        // is running; a second loss halfway down from 0.8 would otherwise restart at 0.4.
        if (flashStart_ < 0) flashAlpha_ = flash->color.a;
        flashStart_ = engine::Engine::Current().Time().time;
        flash->Owner()->SetActive(true);
    }
}

void GameFeedback::Update() {
    engine::UIImage* flash = lossFlash.Get();
    if (!flash || flashStart_ < 0) return;
    const double elapsed = engine::Engine::Current().Time().time - flashStart_;
    // Falls from 1 to 0 over flashSeconds: 0.15 s into 0.6 s it is 0.75, which turns an alpha of
    // 0.8 into 0.6. The floor of 0.01 keeps a setting of zero or less from breaking the division
    // or the fade's end.
    const float left = 1.0f - float(elapsed / std::max(flashSeconds, 0.01f));
    if (left <= 0) {
        flash->Owner()->SetActive(false);
        // Restored while hidden, because the next loss reads it as the full alpha.
        flash->color.a = flashAlpha_;
        flashStart_ = -1.0;
        return;
    }
    flash->color.a = flashAlpha_ * left;
}

}  // namespace game
