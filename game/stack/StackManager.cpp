/*
 * Maintains the process-wide pick-up stack. Entries whose items are gone are traded for a plain
 * count, which keeps the vector short while StackSize() stays unchanged.
 */
#include "game/stack/StackManager.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/stack/StackItem.h"

namespace game {
namespace {
const engine::StaticReset kReset{[] { StackManager::ResetStatics(); }};
}  // namespace

void StackManager::ForgetGoneEntries() {
    if (sharedStack.size() <= 1) return;
    // The top is left out of the sweep even when its item is gone, so the back still stands for
    // the last pick-up. Gone, live, gone, top becomes live, top, and the counter grows by 2.
    const auto below = sharedStack.end() - 1;
    const auto kept = std::remove_if(sharedStack.begin(), below,
                                     [](const engine::Handle<StackItem>& entry) { return !entry; });
    forgottenEntries += size_t(below - kept);
    sharedStack.erase(kept, below);
}

void StackManager::StackReduce() {
    if (StackSize() <= 1) return;
    StackItem* top = sharedStack.back().Get();
    if (!top || !top->isStacked) return;
    top->isStacked = false;
    if (auto* body = top->Owner()->GetComponent<engine::RigidBody>()) body->SetUseGravity(true);
    sharedStack.pop_back();
}

int StackManager::PickUpsIn(const engine::Scene& scene) {
    int count = 0;
    for (const engine::Handle<StackItem>& entry : sharedStack)
        if (const StackItem* item = entry.Get(); item && item->Owner()->GetScene() == &scene)
            ++count;
    return count;
}

}  // namespace game
