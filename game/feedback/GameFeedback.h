#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/core/GameTypes.h"

namespace game {

class AimTarget;
class WallZone;

// Every tap and every turn of the race answers: a sound for each throw, hit,
// pick-up, fill, wall break, fall, win and loss of the user's, a burst on
// every target hit, and a flash over the screen when the level is lost. It
// plays through the audio sources on its own object, taking turns, so that
// quick sounds overlap; with the sound setting off it is silent. A sound that
// is missing or unreadable is logged once by name and left out.
class GameFeedback : public engine::Behaviour {
public:
    // Sound names in content/sounds; empty for none.
    std::string throwSound = "Throw";
    std::string hitSound = "Hit";
    std::string pickUpSound = "PickUp";
    std::string fillSound = "Fill";
    std::string wallBreakSound = "WallBreak";
    std::string fallSound = "Fall";
    std::string winSound = "Win";
    std::string loseSound = "Lose";
    // Moved to the target that was hit and played there.
    engine::Handle<engine::ParticleSystem> hitBurst;
    // Shown at once when the level is lost, then faded out over flashSeconds.
    engine::Handle<engine::UIImage> lossFlash;
    float flashSeconds = 0.6f;

    static constexpr float kLoseDelay = 0.3f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum Sound { Throw, Hit, PickUp, Fill, WallBreak, Fall, Win, Lose, kSoundCount };

    void Play(Sound sound);
    void Thrown();
    void TargetHit(bool state, AimTarget* target);
    void BoxCollected(PlayerSide side);
    void BoxInStopZone(float delay, engine::SceneObject* box);
    void WallBroken(WallZone* wall);
    void BoxFell(engine::SceneObject* box);
    void LevelStateChanged(LevelState state);

    const engine::SoundClip* clips_[kSoundCount] = {};
    std::vector<engine::AudioSource*> voices_;
    size_t nextVoice_ = 0;
    engine::Handle<WallZone> lastBrokenWall_;
    double flashStart_ = -1.0;
    float flashAlpha_ = 0.0f;
};

}  // namespace game
