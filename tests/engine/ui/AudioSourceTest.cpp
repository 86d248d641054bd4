/*
 * Checks how long a source counts as playing and what it adds to a mix buffer. The fixture builds
 * a synthetic clip of constant level 0.5, so expected samples follow from volume and position
 * alone. Simulated time moves the playing state on, while MixInto moves through the clip by the
 * samples it is asked for, at the rate it is given.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

class AudioSourceTest : public EngineTestFixture {
protected:
    AudioSourceTest() {
        clip.name = "beep";
        clip.sampleRate = 1000;
        clip.samples.assign(500, 0.5f);  // half a second
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = AssetRef<SoundClip>{&clip, "beep"};
    }
    SoundClip clip;
    AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysForTheLengthOfItsClip) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine.Simulate(0.45);
    EXPECT_TRUE(source->IsPlaying());
    // 0.45 s and 0.1 s make 0.55 s, just past the clip's 0.5 s.
    engine.Simulate(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopsWhenToldHiddenOrWithoutAClip) {
    const struct {
        const char* name;
        std::function<void(AudioSource&)> silence;
    } ways[] = {{"Stop", [](AudioSource& s) { s.Stop(); }},
                {"object hidden", [](AudioSource& s) { s.Owner()->SetActive(false); }},
                {"disabled", [](AudioSource& s) { s.SetEnabled(false); }}};
    for (const auto& way : ways) {
        // The previous way may have left the object hidden or the component disabled, so both
        // switches go back on before the next Play.
        source->Owner()->SetActive(true);
        source->SetEnabled(true);
        source->Play();
        way.silence(*source);
        EXPECT_FALSE(source->IsPlaying()) << way.name;
    }
    source->Owner()->SetActive(true);
    source->SetEnabled(true);
    source->clip = {};
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStoppedAndWrapsItsMix) {
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    engine.Simulate(2.0);
    EXPECT_TRUE(source->IsPlaying());
    std::vector<float> mix(1200, 0.0f);  // 1.2 s at the clip's rate: past its end
    source->MixInto(mix, 1000);
    // Level 0.5 times volume 0.5 is 0.25; without wrapping, the end of the buffer would still be
    // 0.
    EXPECT_FLOAT_EQ(mix.back(), 0.25f);
}

TEST_F(AudioSourceTest, AOneShotMixEndsWithItsClip) {
    source->Play();
    std::vector<float> mix(800, 0.0f);
    source->MixInto(mix, 2000);  // twice the clip's rate: 250 clip samples, all of them
    EXPECT_FLOAT_EQ(mix[0], 0.5f);
    EXPECT_FLOAT_EQ(mix[799], 0.5f);
    std::vector<float> rest(800, 0.0f);
    // The first 800 output samples covered 400 clip samples. The remaining 100 fill 200 more at
    // twice the rate, so index 199 is the last one with sound.
    source->MixInto(rest, 2000);
    EXPECT_FLOAT_EQ(rest[199], 0.5f);
    EXPECT_FLOAT_EQ(rest[200], 0.0f);
}

}  // namespace
}  // namespace engine::test
