#pragma once
// The base of every placeable piece: its kind, whether it may be picked up again,
// and what a touch on it does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "puzzle/ConstructionType.h"

namespace pw {

class Bar;
class Joint;

class Construction : public engine::Component {
public:
    // A touch going down on the piece: raises ClickAction with the piece when the
    // piece is clickable; nothing otherwise.
    void TouchDown();

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    // The piece kind; tray buttons, joint markers and tutorial steps compare it exactly.
    std::string id;
    ConstructionType type = ConstructionType::Bar;
    // May be picked up again by a touch.
    bool isClickable = false;
    engine::Event<Construction&> ClickAction;
    // This piece's own Bar or Joint (the other stays empty); refreshed on the first frame.
    engine::Ref<Bar> bar;
    engine::Ref<Joint> joint;

protected:
    // Fills bar/joint from this object; called again by the first frame.
    void RefreshOwnParts();
};

}  // namespace pw
