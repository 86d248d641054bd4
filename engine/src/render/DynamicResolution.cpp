#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr float kStep = 0.9f;
constexpr double kTargetPeriod = 1000.0 / 60.0;
// Longer intervals are a hidden tab or a loading stall, not the GPU's pace.
constexpr double kIgnoredInterval = 250.0;
constexpr int kMissesToDrop = 3;
// The frame after a change makes the new drawing buffer: it is not judged.
constexpr int kSettle = 1;
// A step up that fails costs three missed frames, so they are tried seldom: after
// 8 s without a miss, and each time one fails within 10 s, twice as long (up to
// 2 minutes).
constexpr int kFirstRaiseAfter = 480;
constexpr int kLongestRaiseAfter = 7680;
// A step up that holds this long halves the wait before the next one.
constexpr int kRaiseTrial = 600;

}  // namespace

DynamicResolution::DynamicResolution(float minimumScale, float startScale)
    : raiseAfter_(kFirstRaiseAfter) {
    maxStep_ = std::max(0, int(std::floor(std::log(minimumScale) / std::log(kStep) + 1e-4)));
    step_ = std::clamp(int(std::lround(std::log(std::max(startScale, 1e-3f)) / std::log(kStep))), 0,
                       maxStep_);
}

float DynamicResolution::Scale() const {
    return std::pow(kStep, float(step_));
}

void DynamicResolution::ForgetHistory() {
    missedBits_ = 0;
    cleanFrames_ = 0;
    cooldown_ = kSettle;
}

void DynamicResolution::Drop(int steps) {
    // A step up that did not hold: wait twice as long before the next one.
    if (sinceRaise_ >= 0) raiseAfter_ = std::min(raiseAfter_ * 2, kLongestRaiseAfter);
    sinceRaise_ = -1;
    step_ = std::min(step_ + steps, maxStep_);
    ForgetHistory();
}

bool DynamicResolution::OnDisplayFrame(double milliseconds) {
    const double interval = milliseconds - lastFrame_;
    const bool first = lastFrame_ < 0;
    lastFrame_ = milliseconds;
    if (first || interval <= 0 || interval > kIgnoredInterval) return false;
    if (cooldown_ > 0) {
        --cooldown_;
        return false;
    }
    if (sinceRaise_ >= 0 && ++sinceRaise_ >= kRaiseTrial) {
        raiseAfter_ = std::max(raiseAfter_ / 2, kFirstRaiseAfter);
        sinceRaise_ = -1;
    }

    const bool missed = interval > kTargetPeriod * 1.5;
    missedBits_ = (missedBits_ << 1) | uint32_t(missed);
    const int startStep = step_;
    if (missed) {
        cleanFrames_ = 0;
        const int misses = std::popcount(missedBits_);
        // Two misses in a row, or a few in the window: the GPU is behind, not a hitch.
        if ((missedBits_ & 3u) == 3u || misses >= kMissesToDrop) {
            // A step up that did not hold goes back one step. Otherwise as many
            // steps as the pixels need, rather than one at a time with misses
            // between: a frame that took n display frames took between n - 1 and
            // n of them to draw.
            const double behind = interval / kTargetPeriod - 0.5;
            const int steps =
                std::max(1, int(std::ceil(std::log(behind) / -std::log(kStep * kStep))));
            Drop(sinceRaise_ >= 0 ? 1 : steps);
        }
    } else if (++cleanFrames_ >= raiseAfter_ && step_ > 0) {
        --step_;
        ForgetHistory();
        sinceRaise_ = 0;
    }
    return step_ != startStep;
}

}  // namespace engine
