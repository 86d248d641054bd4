#include "engine/render/DynamicResolution.h"
#include "engine/math/Maths.h"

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
constexpr int kRaiseAfter = 480;  // 8 s without a miss
// A scale that missed frames costs a few more each time it is tried, so it is
// tried again only after two minutes (a phone that has cooled down, a lighter level).
constexpr int kCeilingLife = 7200;
// The GPU's share of a frame: the browser needs the rest (its compositing, the
// game's own frame). Above the high mark the scale comes down to the aim; it goes
// up when the next step's frames would stay under the aim.
constexpr double kGpuHigh = 0.7 * kTargetPeriod;
constexpr double kGpuAim = 0.6 * kTargetPeriod;
// Times queued before a change still come in for this many frames.
constexpr int kGpuLatency = 4;
constexpr int kGpuSmoothing = 5;  // the median of the last few: one slow frame is no trend

// The steps down that take a frame's pixels, and so its time, down by `ratio`.
int StepsToCover(double ratio) {
    return std::max(1, int(std::ceil(engine::Log(ratio) / -engine::Log(kStep * kStep))));
}

int StepOf(float scale) {
    return int(std::lround(engine::Log(std::max(scale, 1e-3f)) / engine::Log(kStep)));
}

}  // namespace

DynamicResolution::DynamicResolution(float minimumScale, State saved) {
    maxStep_ = std::max(0, int(std::floor(engine::Log(minimumScale) / engine::Log(kStep) + 1e-4)));
    step_ = std::clamp(StepOf(saved.scale), 0, maxStep_);
    if (saved.ceiling > 0 && saved.ceiling <= 1)
        ceiling_ = std::min(StepOf(saved.ceiling), step_ - 1);
}

float DynamicResolution::Scale() const {
    return engine::Pow(kStep, float(step_));
}

DynamicResolution::State DynamicResolution::Saved() const {
    return {Scale(), ceiling_ < 0 ? 0.0f : engine::Pow(kStep, float(ceiling_))};
}

void DynamicResolution::MoveTo(int step) {
    step_ = std::clamp(step, 0, maxStep_);
    missedBits_ = 0;
    cleanFrames_ = 0;
    cooldown_ = kSettle;
    gpuCount_ = 0;
    gpuSkip_ = kGpuLatency;
}

void DynamicResolution::Drop(int steps) {
    ceiling_ = step_;
    ceilingAge_ = 0;
    MoveTo(step_ + steps);
}

bool DynamicResolution::OnGpuTime(double milliseconds) {
    gpuTimed_ = true;
    if (gpuSkip_ > 0) {
        --gpuSkip_;
        return false;
    }
    std::copy(gpuTimes_.begin() + 1, gpuTimes_.end(), gpuTimes_.begin());
    gpuTimes_.back() = float(milliseconds);
    gpuCount_ = std::min(gpuCount_ + 1, int(gpuTimes_.size()));
    if (gpuCount_ < kGpuSmoothing) return false;
    std::array<float, kGpuSmoothing> recent;
    std::copy(gpuTimes_.end() - kGpuSmoothing, gpuTimes_.end(), recent.begin());
    std::nth_element(recent.begin(), recent.begin() + kGpuSmoothing / 2, recent.end());
    const double typical = recent[kGpuSmoothing / 2];
    const int startStep = step_;
    if (typical > kGpuHigh && step_ < maxStep_) {
        MoveTo(step_ + StepsToCover(typical / kGpuAim));
    } else if (gpuCount_ == int(gpuTimes_.size()) && step_ > 0 && step_ - 1 > ceiling_ &&
               missedBits_ == 0 &&
               *std::max_element(gpuTimes_.begin(), gpuTimes_.end()) / (kStep * kStep) < kGpuAim) {
        MoveTo(step_ - 1);
    }
    return step_ != startStep;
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
    const int startStep = step_, startCeiling = ceiling_;
    if (ceiling_ >= 0 && ++ceilingAge_ >= kCeilingLife) ceiling_ = -1;

    const bool missed = interval > kTargetPeriod * 1.5;
    missedBits_ = (missedBits_ << 1) | uint32_t(missed);
    if (missed) {
        cleanFrames_ = 0;
        // Two misses in a row, or a few in the window: the GPU is behind, not a hitch.
        if ((missedBits_ & 3u) == 3u || std::popcount(missedBits_) >= kMissesToDrop) {
            // As many steps as the pixels need, rather than one at a time with
            // misses between: a frame that took n display frames took between
            // n - 1 and n of them to draw.
            const double behind = interval / kTargetPeriod - 0.5;
            Drop(StepsToCover(behind));
        }
    } else if (++cleanFrames_ >= kRaiseAfter && !gpuTimed_ && step_ > 0 && step_ - 1 > ceiling_) {
        MoveTo(step_ - 1);
    }
    return step_ != startStep || ceiling_ != startCeiling;
}

}  // namespace engine
