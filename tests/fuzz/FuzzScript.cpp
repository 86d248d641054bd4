// Play scripts, as --script reads them.
#include "app/automation/PlayScript.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)app::ParsePlayScript(std::string(fuzz::Text(data, size)), "fuzz.json");
    return 0;
}
