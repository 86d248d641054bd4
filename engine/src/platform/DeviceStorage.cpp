#include "platform/DeviceStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistSaves() {
#ifdef __EMSCRIPTEN__
    // The page owns the IndexedDB side (web/shell.html): it writes back, and says once when the
    // browser refuses to keep the progress.
    EM_ASM({
        if (Module.pdPersist) Module.pdPersist();
    });
#endif
}

}  // namespace engine
