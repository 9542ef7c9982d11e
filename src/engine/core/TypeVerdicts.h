#pragma once
// A remembered yes-or-no answer per dynamic type, such as "is this type a T?":
// an open-addressed table keyed by the address of the type's type_info, so a
// lookup is a probe or two however many types have been asked about (the game
// has over a hundred component classes, and a list searched from the front
// costs a comparison for each of them).
//
// Not shared between threads: each thread keeps its own.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine::detail {

class TypeVerdicts {
public:
    enum Verdict : std::int8_t { Unknown = -1, No = 0, Yes = 1 };

    Verdict Find(const std::type_info* type) const {
        for (std::size_t i = Home(type);; i = (i + 1) & _mask) {
            const Slot& slot = _slots[i];
            if (slot.type == type) return slot.verdict;
            if (!slot.type) return Unknown;
        }
    }

    // Out of line: it runs once per type, and kept inline it would make every
    // lookup save and restore the registers it needs.
    [[gnu::noinline]] void Add(const std::type_info* type, bool yes) {
        if (2 * (_used + 1) > _slots.size()) Grow();
        Place(type, yes ? Yes : No);
        ++_used;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        Verdict verdict = Unknown;
    };

    std::size_t Home(const std::type_info* type) const {
        // type_info objects are word-aligned: the low bits carry nothing.
        const auto bits = reinterpret_cast<std::uintptr_t>(type) >> 3;
        return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 40) & _mask;
    }

    void Place(const std::type_info* type, Verdict verdict) {
        std::size_t i = Home(type);
        while (_slots[i].type && _slots[i].type != type) i = (i + 1) & _mask;
        _slots[i] = {type, verdict};
    }

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        old.swap(_slots);
        _mask = _slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.type) Place(slot.type, slot.verdict);
        }
    }

    std::vector<Slot> _slots = std::vector<Slot>(32);
    std::size_t _mask = 31;
    std::size_t _used = 0;
};

}  // namespace engine::detail
