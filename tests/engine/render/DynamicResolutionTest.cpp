#include <cmath>
#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/DynamicResolution.h"

namespace engine::test {
namespace {

constexpr double kDisplay = 1000.0 / 60.0;

struct Played {
    int missed = 0;  // display frames that passed with no new game frame
    int changes = 0;
    float lowest = 1.0f;
};

// A GPU whose frame costs `cost(seconds, scale)` ms: each game frame waits for
// the display frame after the previous one is drawn, as the browser paces them.
// With `gpuTimed` the GPU's times reach the resolution two frames late, and the
// browser's own work takes 3 ms of each frame besides.
Played Play(DynamicResolution& resolution, double seconds, double skipSeconds,
            const std::function<double(double, float)>& cost, double displayPeriod = kDisplay,
            bool gpuTimed = false) {
    Played played;
    double now = 0;
    std::deque<double> queued;
    while (now < seconds * 1000) {
        const double gpu = cost(now / 1000, resolution.Scale());
        const double busy = gpu + (gpuTimed ? 3.0 : 0.0);
        const double frames = std::max(1.0, std::ceil(busy / displayPeriod - 1e-9));
        if (now >= skipSeconds * 1000) played.missed += int(frames) - 1;
        now += frames * displayPeriod;
        played.changes += resolution.OnDisplayFrame(now);
        if (gpuTimed) {
            queued.push_back(gpu);
            if (queued.size() > 2) {
                played.changes += resolution.OnGpuTime(queued.front());
                queued.pop_front();
            }
        }
        played.lowest = std::min(played.lowest, resolution.Scale());
    }
    return played;
}

double PixelBound(double atFull, float scale) {
    return 1.0 + atFull * scale * scale;
}

// The browser at twice the pixels it can draw at 60 fps: the scale comes down
// in the first second and holds where a frame fits; a scale that missed is not
// tried again soon, and what was learnt carries over to the next visit.
TEST(DynamicResolution, SettlesWhereFramesFitAndKeepsItForTheNextVisit) {
    DynamicResolution resolution(1.0f / 3.0f, {});
    const auto cost = [](double, float scale) { return PixelBound(30.0, scale); };
    Play(resolution, 1.0, 0.0, cost);
    EXPECT_LT(resolution.Scale(), 0.75f);
    const Played played = Play(resolution, 100.0, 1.0, cost);
    EXPECT_NEAR(resolution.Scale(), std::pow(0.9f, 4), 1e-4);  // 0.656: 13.9 ms a frame
    EXPECT_LE(played.missed, 3);                               // one try of 0.729 at most
    EXPECT_GE(played.lowest, std::pow(0.9f, 5) - 1e-4);

    DynamicResolution nextVisit(1.0f / 3.0f, resolution.Saved());
    const Played next = Play(nextVisit, 100.0, 0.0, cost);
    EXPECT_NEAR(nextVisit.Scale(), std::pow(0.9f, 4), 1e-4);
    EXPECT_EQ(next.missed, 0);
}

// What must not lower the picture: a hitch, a hidden tab, a fast display the
// game is not asked to keep up with; and a GPU that can never make it stops at
// the floor.
TEST(DynamicResolution, HoldsThroughHitchesAndStopsAtItsFloor) {
    struct Case {
        const char* what;
        std::function<double(double, float)> cost;
        double displayPeriod;
        float scale;
    };
    const auto hitchAt = [](double at, double ms) {
        return [at, ms](double seconds, float) {
            return seconds >= at && seconds < at + ms / 1000 ? ms : 5.0;
        };
    };
    const Case cases[] = {
        {"a 200 ms stall", hitchAt(3.0, 200.0), kDisplay, 1.0f},
        {"a 5 s background tab", hitchAt(3.0, 5000.0), kDisplay, 1.0f},
        {"60 fps on a 120 Hz display", [](double, float) { return 12.0; }, kDisplay / 2, 1.0f},
        {"a GPU too slow at any scale", [](double, float) { return 40.0; }, kDisplay,
         float(std::pow(0.9f, 10))},
    };
    for (const Case& c : cases) {
        DynamicResolution resolution(1.0f / 3.0f, {});
        Play(resolution, 20.0, 0.0, c.cost, c.displayPeriod);
        EXPECT_NEAR(resolution.Scale(), c.scale, 1e-4) << c.what;
    }
}

// A saved scale is where a new page starts; once the scene gets lighter the
// scale climbs back to full, a step at a time.
TEST(DynamicResolution, StartsFromASavedScaleAndClimbsBackWhenFramesFit) {
    DynamicResolution resolution(1.0f / 3.0f, {0.5f, 0.0f});
    EXPECT_NEAR(resolution.Scale(), std::pow(0.9f, 7), 1e-4);  // the nearest step
    const Played played =
        Play(resolution, 60.0, 0.0, [](double, float scale) { return PixelBound(10.0, scale); });
    EXPECT_EQ(resolution.Scale(), 1.0f);
    EXPECT_EQ(played.missed, 0);
    EXPECT_EQ(played.changes, 7);
}

// With the GPU's times the scale comes down before the display misses a frame,
// settles under the GPU's share of a frame, and goes up only to a step that fits.
TEST(DynamicResolution, WithTheGpusTimesMissesNoFrameOnceItKnowsThem) {
    DynamicResolution resolution(1.0f / 3.0f, {});
    const auto heavy = [](double, float scale) { return PixelBound(30.0, scale); };
    Play(resolution, 1.0, 0.0, heavy, kDisplay, true);
    const Played settled = Play(resolution, 100.0, 0.0, heavy, kDisplay, true);
    EXPECT_EQ(settled.missed, 0);
    EXPECT_NEAR(resolution.Scale(), std::pow(0.9f, 5), 1e-4);  // 11.5 ms, under 70% of a frame

    const Played lighter = Play(
        resolution, 30.0, 0.0, [](double, float scale) { return PixelBound(6.0, scale); }, kDisplay,
        true);
    EXPECT_EQ(lighter.missed, 0);
    EXPECT_EQ(resolution.Scale(), 1.0f);
}

}  // namespace
}  // namespace engine::test
