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
    // Entries whose items went with an earlier scene, taken out of sharedStack but still counted:
    // a long sitting would otherwise walk every pick-up it ever made at each new one.
    static inline size_t forgottenEntries = 0;

    // The entries of the stack, forgotten ones too: what the stack's rules count.
    static size_t StackSize() { return sharedStack.size() + forgottenEntries; }
    // Takes the entries of gone items out of sharedStack, all but the top one (a gone top stays
    // the top), and counts them in forgottenEntries.
    static void ForgetGoneEntries();

    // Lets the top item fall out of its stack; the bottom entry always stays.
    static void StackReduce();

    // The entries whose items are still there in `scene`: the pick-ups since
    // that level scene was loaded (earlier loads' items are gone).
    static int PickUpsIn(const engine::Scene& scene);

    // Back to an empty stack, as in a fresh process (tests).
    static void ResetStatics() {
        sharedStack.clear();
        forgottenEntries = 0;
    }
};

}  // namespace game
