/*
 * Hands each new object a slot and a process-wide id, and gives the slot back on destruction.
 * Freed slots are reused, last freed first, before the table grows.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextInstanceId = 1;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    auto& r = Reg();
    std::vector<Slot>& slots = Slots();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].live = true;
    _handle = {index, slots[index].generation};
    _instanceId = r.nextInstanceId++;
}

Object::~Object() {
    auto& r = Reg();
    Slot& slot = Slots()[_handle.index];
    slot.live = false;
    // A handle {5, 0} stops matching here, and the slot's next object gets {5, 1}.
    ++slot.generation;
    r.freeSlots.push_back(_handle.index);
}

}  // namespace engine
