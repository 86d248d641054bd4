/*
 * Steps through a Recording with two cursors, next_ for frames and nextDigest_ for digests. For
 * each frame the caller takes Next, feeds what EventsOf gives, hands Size, SafeArea and Pad events
 * to the matching methods here, runs the frame and then calls Check. Check and Unplayed work out
 * from next_ how far the replay has come.
 */
#include "app/replay/Replayer.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "app/automation/Digest.h"
#include "app/levels/LevelList.h"
#include "engine/Engine.h"

namespace app {
namespace {

// The loaded scene that is one of the level list's, or what stands for none.
std::string LoadedLevel(engine::Engine& engine) {
    // A level list that cannot be read counts as empty, so the message says "no level" instead of
    // failing.
    const LevelList list = ReadLevelList(engine.GetContent()).ValueOr({});
    for (const auto& scene : engine.Scenes().LoadedScenes())
        if (LevelIndex(list, scene->Name()) >= 0) return scene->Name();
    return "no level";
}

}  // namespace

Replayer::Replayer(Recording recording, bool playOn)
    : recording_(std::move(recording)),
      playOn_(playOn),
      width_(recording_.header.windowWidth),
      height_(recording_.header.windowHeight) {}

const RecordedFrame* Replayer::Next() {
    if (next_ >= recording_.frames.size()) return nullptr;
    return &recording_.frames[next_++];
}

std::span<const RecordedEvent> Replayer::EventsOf(const RecordedFrame& frame) const {
    return std::span(recording_.events).subspan(frame.firstEvent, frame.eventCount);
}

void Replayer::SizeFrom(const RecordedEvent& size) {
    width_ = int(size.x);
    height_ = int(size.y);
}

void Replayer::PadFrom(const RecordedEvent& pad) {
    // The virtual pad appears with the first Pad event, so a recording without one adds no
    // controller.
    if (!pad_) pad_.emplace("Replayed Gamepad");
    pads_ = {{pad.x, pad.y}, {pad.rightX, pad.rightY}};
    pad_->SetLeftStick(pads_.leftStick);
    pad_->SetRightStick(pads_.rightStick);
}

std::string Replayer::Check(engine::Engine& engine) {
    // Next must have given a frame before this. After 61 calls `played` is 60: a digest for frame
    // 60 is compared now, and one for frame 120 waits.
    const size_t played = next_ - 1;
    std::string difference;
    while (nextDigest_ < recording_.digests.size() &&
           recording_.digests[nextDigest_].frameIndex <= played) {
        const RecordedDigest& digest = recording_.digests[nextDigest_++];
        // The state digest is computed only while no difference has been found and the frame
        // numbers agree.
        if (difference.empty() && !differed_ && digest.frameIndex == played &&
            (digest.frame != engine.Time().frameCount || digest.value != StateDigest(engine)))
            difference = Difference(engine, digest);
    }
    if (!difference.empty()) differed_ = true;
    return difference;
}

std::string Replayer::Difference(engine::Engine& engine, const RecordedDigest& digest) const {
    const RecordedFrame& frame = recording_.frames[digest.frameIndex];
    // Events lie in one list in the order fed, so this counts all up to this frame: firstEvent 5
    // and eventCount 3 give 8, and the last is index 7.
    const size_t inputsFed = frame.firstEvent + frame.eventCount;
    const std::string lastInput = inputsFed == 0
                                      ? std::string("no input was fed before it")
                                      : "the last input fed before it is on line " +
                                            std::to_string(recording_.eventLines[inputsFed - 1]);
    const std::string level = LoadedLevel(engine);
    const std::string file = std::filesystem::path(recording_.file).filename().string();
    char text[320];
    std::snprintf(text, sizeof text,
                  "%s:%d: the replay differs from the recording in %s at frame %" PRIu64
                  " (%.2f s of game time; recorded frame %" PRIu64 " at %.2f s); %s",
                  file.c_str(), digest.line, level.c_str(), engine.Time().frameCount,
                  engine.Time().time, digest.frame, digest.time, lastInput.c_str());
    return text;
}

std::string Replayer::Unplayed() const {
    // next_ is the first frame not yet given out, so its line is where the unplayed part begins.
    if (next_ >= recording_.frames.size()) return {};
    return std::filesystem::path(recording_.file).filename().string() + ":" +
           std::to_string(recording_.frames[next_].line) +
           ": the replayed game ended here, before the recording's end";
}

}  // namespace app
