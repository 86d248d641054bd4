// The stored stock text, read back as a launch reads it, and written again.
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceStock.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    engine::SettingsStore::SetCurrent(store.get());
    store->DeleteAll();
    store->SetString("gameResouces", std::string(fuzz::Text(data, size)));
    game::GameManager::LoadPrefs();
    game::GameManager::SavePrefs();
    const auto again = game::ResourceStock::FromJson(store->GetString("gameResouces"));
    if (!again) __builtin_trap();  // what the game writes, it must read back
    return 0;
}
