#include <emscripten.h>

#include "app/Application.h"

int main(int argc, char** argv) {
    const int code = app::Main(argc, argv, PD_CONTENT_DIR);
    // Only a run that never reached its frames comes back here (a bad script, no content): the
    // page learns how it ended. A run that did goes on from the page.
    EM_ASM(
        {
            if (Module.pdEnded) Module.pdEnded($0);
        },
        code);
    return code;
}
