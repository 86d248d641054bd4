// The command line: the bytes split into arguments at each NUL.
#include <vector>

#include "app/Options.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The program name takes argument 0, so the fuzzed bytes start at argument 1.
    std::vector<std::string> arguments{"parcel-dash"};
    std::string current;
    for (const char c : fuzz::Text(data, size)) {
        if (c == '\0') {
            arguments.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The tail after the last NUL is an argument even when empty.
    arguments.push_back(std::move(current));
    std::vector<const char*> argv;
    // Pointers are taken only once the list is complete, since growing it could invalidate them.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    (void)app::ParseOptions(int(argv.size()), argv.data(), "content");
    return 0;
}
