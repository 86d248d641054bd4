#pragma once

#include <cstdint>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

// Sends the mix of the playing audio sources to the sound device. Only an engine with a window
// opens one, once its first frame is up: in a phone's browser opening it took a tenth of the
// start-up, and no sound plays there before a tap anyway. Headless engines stay silent.
class AudioOutput : public EngineSystem {
public:
    explicit AudioOutput(Engine& engine);
    ~AudioOutput() override;

    // Frame step 7: tops the device's queue up to a little ahead of the frame.
    void Render() override;

private:
    void OpenDevice();

    bool pastFirstFrame_ = false;
    bool triedDevice_ = false;
    uint32_t device_ = 0;
    bool devicePaused_ = false;
    int sampleRate_ = 0;
    std::vector<float> mix_;
};

}  // namespace engine
