// Sound files.
#include "engine/audio/WavFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader needs a place for its message; the text is ignored.
    std::string error;
    (void)engine::ReadWav(std::span<const uint8_t>(data, size), error);
    return 0;
}
