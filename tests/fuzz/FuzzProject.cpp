// project.json: the layers, the first scene and the settings the game reads from it.
#include "engine/content/Content.h"
#include "game/core/GameManager.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::Folder() / "project" / "project.json", fuzz::Text(data, size));
    engine::Content content(fuzz::Folder() / "project");
    for (const engine::ContentError& problem : content.ProjectErrors()) (void)problem.ToString();
    game::GameManager::ApplyContentSettings(content.Settings());
    (void)content.LayerMask({"Default", "Target", "Ball"});
    return 0;
}
