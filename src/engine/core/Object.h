#pragma once
// Identity of engine objects and the weak references the game holds to them.
//
// Every GameObject and Component has a handle (slot index plus generation). A Ref<T>
// keeps the handle and resolves to nullptr once the object is gone, which is how the
// game asks "if it still exists". Only scenes own objects; a Ref never keeps one alive.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;       // 0 is never used, so a default handle resolves to nothing
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return _handle; }
    // Unique for the life of the process, increasing with creation order.
    std::uint64_t instanceId() const { return _instanceId; }

    // True when the object with this handle still exists. Inline: every Ref asks it,
    // thousands of times a frame.
    static bool Alive(ObjectHandle handle) {
        const std::vector<Slot>& slots = Slots();
        return handle.index != 0 && handle.index < slots.size() && slots[handle.index].live &&
               slots[handle.index].generation == handle.generation;
    }

private:
    // One entry per handle index (0 is reserved); a slot's generation moves on when
    // its object goes, so an old handle never matches the slot's next object.
    struct Slot {
        std::uint32_t generation = 0;
        bool live = false;
    };
    // Never destroyed: an object outliving static destruction must still find it.
    static std::vector<Slot>& Slots() {
        static auto* slots = new std::vector<Slot>(1);
        return *slots;
    }

    ObjectHandle _handle;
    std::uint64_t _instanceId;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: assignable from nullptr like a pointer
    Ref(T* object) {        // NOLINT: implicit from a live object
        if (object) {
            _ptr = object;
            _handle = object->handle();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcast

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return _ptr && Object::Alive(_handle) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    // Made from the same object (alive or not) as `o`, without asking whether it still
    // exists: a cheap check that a remembered reference was not pointed elsewhere.
    bool SameAs(const Ref& o) const { return _ptr == o._ptr && _handle == o._handle; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    ObjectHandle _handle;
};

}  // namespace engine
