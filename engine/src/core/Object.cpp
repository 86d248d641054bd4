/*
 * Gives each object an id made of a slot index and a generation, and turns ids back into pointers
 * through one table shared by the whole program. Releasing a slot clears its pointer and raises
 * its generation, so ids kept from the earlier object stop resolving even after the slot is
 * reused.
 */
#include "engine/core/Object.h"

#include <string>
#include <vector>

#include "engine/core/Fail.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a zero id means "none"
    std::vector<uint32_t> freeSlots;
    uint64_t lastSerial = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    TakeSlot();
}

Object::~Object() {
    if (HoldsSlot()) ReleaseSlot();
}

void Object::TakeSlot() {
    SlotTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = uint32_t(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[index].object = this;
    id_ = ObjectId{index, table.slots[index].generation};
    serial_ = ++table.lastSerial;
    destroyed_ = false;
}

void Object::ReleaseSlot() {
    SlotTable& table = Table();
    Slot& slot = table.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 means the null id, so a counter that wraps from 4294967295 goes on to 1.
    if (slot.generation == 0) slot.generation = 1;
    table.freeSlots.push_back(id_.index);
    id_ = ObjectId{};
}

Object* Object::Resolve(ObjectId id) {
    SlotTable& table = Table();
    if (id.generation == 0) return nullptr;  // the id of nothing
    PD_FAIL_IF_V(id.index == 0 || id.index >= table.slots.size(), nullptr,
                 "bad handle: no object ever had slot " + std::to_string(id.index));
    const Slot& slot = table.slots[id.index];
    // After one release a slot is at generation 2: an id with 1 is merely stale and gives null
    // below, while one with 3 is reported here.
    PD_FAIL_IF_V(id.generation > slot.generation, nullptr,
                 "bad handle: generation " + std::to_string(id.generation) + " of slot " +
                     std::to_string(id.index) + " was never issued");
    if (slot.generation != id.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object;
}

// Unlike Resolve, still returns an object whose destroyed_ is set, and gives null for a bad id
// without reporting it.
Object* Object::ResolveMarked(ObjectId id) {
    const SlotTable& table = Table();
    if (id.generation == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
