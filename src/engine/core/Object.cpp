#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<std::uint32_t> generations{0};  // slot 0 reserved
    std::vector<bool> live{false};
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
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.generations.size());
        r.generations.push_back(0);
        r.live.push_back(false);
    }
    r.live[index] = true;
    _handle = {index, r.generations[index]};
    _instanceId = r.nextInstanceId++;
}

Object::~Object() {
    auto& r = Reg();
    r.live[_handle.index] = false;
    ++r.generations[_handle.index];
    r.freeSlots.push_back(_handle.index);
}

bool Object::Alive(ObjectHandle handle) {
    auto& r = Reg();
    return handle.index != 0 && handle.index < r.live.size() && r.live[handle.index] &&
           r.generations[handle.index] == handle.generation;
}

}  // namespace engine
