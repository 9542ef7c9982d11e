#pragma once
// The base of the interface components. It says which pointer events a component
// handles, so the event system can send each event to the first object, from the
// one under the pointer up through its parents, that handles it (a Button under a
// ScrollRect takes presses and clicks; drags go on to the ScrollRect).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

struct PointerEventData;

enum PointerEventMask : std::uint32_t {
    POINTER_NONE = 0,
    POINTER_DOWN = 1u << 0,
    POINTER_UP = 1u << 1,
    POINTER_CLICK = 1u << 2,
    POINTER_DRAG = 1u << 3,  // begin, drag, end and the potential-drag notice
};

class UIBehaviour : public Component {
public:
    // Which events this component wants; passive parts (images, groups) want none.
    virtual std::uint32_t handledPointerEvents() const { return POINTER_NONE; }

    // Drag phases beyond Component::OnDrag.
    virtual void OnInitializePotentialDrag(const PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

}  // namespace engine
