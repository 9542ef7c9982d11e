#pragma once
// The world picker of a scene with a board: what a touch on the world lands on.
// While a board is being built its placed pieces keep their colliders off (they
// are kinematic pictures until Go), so a touch finds them by where they lie
// (PuzzleObject::PieceAt); anything else is found by its collider as usual.
//
// One per scene, on the scene's controller: it installs itself in the event
// system while enabled and takes itself out again when disabled or destroyed,
// leaving alone a picker another scene has installed since.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace pw {

class PuzzleObject;

class BoardPicker : public engine::Component {
public:
    // The board whose pieces a touch may take now; null while none may (play is
    // closed, the board runs). Unset: touches only find colliders.
    std::function<PuzzleObject*()> boardInPlay;

    // What a touch at this world point lands on: a piece of the board in play
    // near it, else the collider under it; null for none.
    engine::GameObject* Pick(engine::Vector2 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
