// A mutated level scene played to its end by its own script, headless, as --level Level1
// --script plays it; every process-wide value is reset between inputs, as in a fresh process.
#include "app/Application.h"
#include "engine/core/StaticState.h"
#include "tests/fuzz/FuzzLevelContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path content = fuzz::LevelContent(fuzz::Text(data, size));
    engine::StaticState::ResetAll();
    app::Options options;
    options.headless = true;
    options.contentDir = content.string();
    options.level = "Level1";
    options.script = (content / "scripts" / "Level1.json").string();
    options.dataDir = (fuzz::Folder() / "data").string();
    options.stopAtLevelEnd = true;
    options.maxSeconds = 60.0;  // the level takes 28 s by its script
    {
        app::Application application(options);
        application.Run();
    }
    engine::StaticState::ResetAll();
    return 0;
}
