#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace game {

class StackItem;

// The one pick-up order of the whole process, over both runners and every
// level load. Entries are handles: an item destroyed with its level stays in
// the stack, without anything left to dangle.
class StackManager {
public:
    StackManager() = delete;

    // Last in, first out: the back is the top.
    static inline std::vector<engine::Handle<StackItem>> sharedStack;

    // Lets the top item fall out of its stack; the bottom entry always stays.
    static void StackReduce();

    // The entries whose items are still there in `scene`: the pick-ups since
    // that level scene was loaded (earlier loads' items are gone).
    static int PickUpsIn(const engine::Scene& scene);

    // Back to an empty stack, as in a fresh process (tests).
    static void ResetStatics() { sharedStack.clear(); }
};

}  // namespace game
