// A mutated level scene drawn by --map: whatever the positions and sizes, the map is drawn or
// refused with a message, in bounded time and memory.
#include "app/Application.h"
#include "tests/fuzz/FuzzLevelContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path content = fuzz::LevelContent(fuzz::Text(data, size));
    app::Options options;
    options.contentDir = content.string();
    options.map = "Level1";
    options.mapOut = (fuzz::Folder() / "map.png").string();
    app::Application application(options);
    application.Run();
    return 0;
}
