// Sound files.
#include "engine/audio/WavFile.h"
#include "tests/fuzz/FuzzInput.h"

// Feeds arbitrary bytes to the WAV reader and discards whatever it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::ReadWav(std::span<const uint8_t>(data, size));
    return 0;
}
