// Recordings, as --replay reads them.
#include "app/replay/Recording.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)app::ParseRecording(std::string(fuzz::Text(data, size)), "fuzz.jsonl");
    return 0;
}
