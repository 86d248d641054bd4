#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/ui/UIController.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

// The shipped level whose crossing sends a stack it is not set straight for
// onto the rival's road and its pit, played with one throw at its first gate's
// target and none at the crossing's, and so lost when a box falls in the pit;
// every sound that starts on the feedback's sources is noted.
class FeedbackRun {
public:
    explicit FeedbackRun(const std::string& contentDir) : context(contentDir) {
        engine::Engine& engine = context.Engine();
        context.Store().SetInt("currentLevelIndex", 4);
        EXPECT_TRUE(engine.Scenes().LoadScene("Level5"));
        engine.Simulate(0.2);
        engine.FindObjectByPath("UI")->GetComponent<UIController>()->ShowGameCanvas();
        Run(5.0);
        const engine::Vector3 target = engine::Camera::Main()->WorldToScreenPoint(
            engine.Scenes().LoadedScenes().front()->FindByName("FillTarget1")->Position());
        engine::Input::Current().InjectTouchBegan(0, {target.x, target.y});
        engine::Input::Current().InjectTouchEnded(0, {target.x, target.y});
        for (int i = 0; i < 1800 && !GameManager::IsLevelFailed(); ++i) Run(1.0 / 60);
        Run(0.4);  // the loss is heard a moment after the fall
    }

    void Run(double seconds) {
        engine::Engine& engine = context.Engine();
        // Adding up sixtieths can leave the clock a hair below the end; the margin of 1e-9 keeps
        // that from costing an extra frame.
        for (double end = engine.Time().time + seconds; engine.Time().time + 1e-9 < end;) {
            engine.Frame(1.0f / 60.0f);
            std::vector<engine::AudioSource*> voices;
            // The place of a source in this list is its index in wasPlaying and lastClip. Those
            // hold three entries, so the object may carry at most three sources.
            engine.FindObjectByPath("UI/Feedback")->GetComponents(voices);
            for (size_t i = 0; i < voices.size(); ++i) {
                const bool playing = voices[i]->IsPlaying();
                // A start is a source that was silent after the previous frame or now has another
                // clip. The same clip restarted while still playing is not noted, nor is a sound
                // that begins and ends within one frame.
                if (playing && (!wasPlaying[i] || voices[i]->clip.name != lastClip[i]))
                    heard.push_back(voices[i]->clip.name);
                wasPlaying[i] = playing;
                lastClip[i] = voices[i]->clip.name;
            }
            // Kept once true, because the burst may be over by the time a test asks.
            burstPlayed = burstPlayed || engine.FindObjectByPath("UI/HitBurst")
                                             ->GetComponent<engine::ParticleSystem>()
                                             ->IsPlaying();
        }
    }
    bool Heard(const std::string& sound) const {
        return std::find(heard.begin(), heard.end(), sound) != heard.end();
    }
    bool FlashShown() { return context.Engine().FindObjectByPath("UI/LossFlash")->ActiveSelf(); }

    testing::GameTestContext context;
    std::vector<std::string> heard;
    bool wasPlaying[3] = {};
    std::string lastClip[3];
    bool burstPlayed = false;
};

TEST(GameFeedback, AThrowAHitAFallAndALossAreEachHeardAndTheLossFlashes) {
    FeedbackRun run(PD_CONTENT_DIR);
    ASSERT_TRUE(GameManager::IsLevelFailed());
    // In the order they happened; pick-ups, fills and the rival's hits come in between.
    auto at = run.heard.begin();
    for (const char* sound : {"Throw", "Hit", "Fall", "Lose"}) {
        // Each search goes on from where the last one stopped, which enforces the order. Once a
        // sound is missing the iterator stays at the end, so the later ones are reported too.
        at = std::find(at, run.heard.end(), sound);
        EXPECT_NE(at, run.heard.end()) << sound << " is missing or out of order";
    }
    EXPECT_EQ(run.heard.back(), "Lose");
    EXPECT_TRUE(run.Heard("PickUp"));
    EXPECT_TRUE(run.burstPlayed);
    EXPECT_TRUE(run.FlashShown());
    // The constructor stops about 0.4 s after the loss, with the flash still showing. Another 0.3
    // s must be enough for it to go.
    run.Run(0.3);
    EXPECT_FALSE(run.FlashShown());
}

TEST(GameFeedback, AMissingSoundIsToldOnceByNameAndTheRestStillPlay) {
    engine::test::TempDirectory folder;
    std::filesystem::copy(PD_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "sounds/Hit.wav");
    FeedbackRun run(folder.Path().string());
    EXPECT_FALSE(run.Heard("Hit"));
    EXPECT_TRUE(run.Heard("Throw"));
    EXPECT_TRUE(run.Heard("Lose"));
    const auto& lines = run.context.log.lines;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("missing sound 'Hit'") != std::string::npos;
                            }),
              1);
}

}  // namespace
}  // namespace game
