#include "puzzle/Construction.h"

#include "engine/core/GameObject.h"
#include "puzzle/Bar.h"
#include "puzzle/Joint.h"

namespace pw {

void Construction::TouchDown() {
    if (!isClickable) return;
    ClickAction.Raise(*this);
}

void Construction::Start() { RefreshOwnParts(); }

void Construction::OnPointerDown(const engine::PointerEventData& /*e*/) { TouchDown(); }

void Construction::RefreshOwnParts() {
    bar = gameObject().GetComponent<Bar>();
    joint = gameObject().GetComponent<Joint>();
}

}  // namespace pw
