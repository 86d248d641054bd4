// Asset files: the same bytes as a material, a mesh, an animator controller and an input action
// set.
#include "engine/anim/AnimatorController.h"
#include "engine/input/InputActionSetDescription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
template <class A>
void Load(const std::filesystem::path& file) {
    (void)engine::AssetTraits<A>::Load(file);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteFile(fuzz::Folder() / "asset.json", fuzz::Text(data, size));
    Load<engine::Material>(file);
    Load<engine::Mesh>(file);
    Load<engine::AnimatorController>(file);
    Load<engine::InputActionSetDescription>(file);
    return 0;
}
