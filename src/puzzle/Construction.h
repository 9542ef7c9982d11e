#pragma once
// The base of every placeable piece: its kind, whether it may be picked up again,
// and what a touch on it does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/ConstructionType.h"

namespace pw {

class Bar;
class Joint;

class Construction : public engine::Component {
public:
    // A touch going down on the piece: raises ClickAction with the piece when the
    // piece is clickable; nothing otherwise. Through the event system, a piece that
    // this puts in its board's hand then follows the finger that touched it.
    void TouchDown();
    // Switches the piece's collider off while it is in the hand (on again with
    // true). A collider on a child object (a bar's) goes with that object; one on
    // the piece's own object (a portal's trigger) alone, or the whole piece would
    // vanish with it.
    void SetColliderActive(bool active);

    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    // The piece kind; tray buttons, joint markers and tutorial steps compare it exactly.
    std::string id;
    ConstructionType type = ConstructionType::Bar;
    // The piece's body; taken from its own object when the template left it empty.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    // A box collider of the piece (its object is switched off while building), or none.
    engine::Ref<engine::BoxCollider2D> boxCollider;
    // May be picked up again by a touch.
    bool isClickable = false;
    // Made by a tray button: the player's own piece, which undo and clearing the
    // board may give back to the tray (the board's authored pieces never are).
    bool fromTray = false;
    engine::Event<Construction&> ClickAction;
    // This piece's own Bar or Joint (the other stays empty); refreshed on the first frame.
    engine::Ref<Bar> bar;
    engine::Ref<Joint> joint;

protected:
    // Fills bar/joint (and an empty rigidBody) from this object.
    void RefreshOwnParts();
};

}  // namespace pw
