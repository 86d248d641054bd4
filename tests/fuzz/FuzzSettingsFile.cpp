// The settings file itself: any bytes as progress.db, opened and loaded as a launch does, and
// saved again.
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto folder = fuzz::Folder() / "data";
    std::filesystem::remove_all(folder);
    const auto file = fuzz::WriteFile(folder / "progress.db", fuzz::Text(data, size));
    {
        engine::SettingsStore store(file);
        engine::SettingsStore::SetCurrent(&store);
        game::GameManager::LoadPrefs();
        game::GameManager::SavePrefs();
        engine::SettingsStore::SetCurrent(nullptr);
    }
    return 0;
}
