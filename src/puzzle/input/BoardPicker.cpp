/*
 * Resolves a world touch to an object, asking the board in play first and physics second, and
 * registers that lookup with the event system while enabled.
 */
#include "puzzle/input/BoardPicker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/Construction.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

engine::GameObject* BoardPicker::Pick(engine::Vector2 world) const {
    PuzzleObject* board = boardInPlay ? boardInPlay() : nullptr;
    if (board) {
        if (Construction* piece = board->PieceAt(world)) return &piece->gameObject();
    }
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
    return hit ? &hit->gameObject() : nullptr;
}

void BoardPicker::OnEnable() {
    // The lambda holds a Ref, not a bare this, so a call outliving the component picks nothing.
    engine::Ref<BoardPicker> self(this);
    engine::EventSystem::Get().SetWorldPicker(
        [self](engine::Vector2 world) -> engine::GameObject* {
            BoardPicker* picker = self.Get();
            return picker ? picker->Pick(world) : nullptr;
        },
        this);
}

void BoardPicker::OnDisable() {
    // Find may return null, so disabling without an event system does nothing.
    if (engine::EventSystem* events = engine::EventSystem::Find()) events->ClearWorldPicker(this);
}

}  // namespace pw
