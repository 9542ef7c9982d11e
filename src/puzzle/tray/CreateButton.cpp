#include "puzzle/tray/CreateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Construction.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/PiecePlacement.h"
#include "puzzle/input/PlacementInput.h"

namespace pw {

using engine::Str;

CreateButton::CreateButton(const CreateButtonData& data)
    : created(data.created), count(data.count), _iconFromData(data.icon) {}

void CreateButton::Awake() {
    if (_iconFromData.empty()) return;
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::Sprite::Load(_iconFromData);
    }
}

void CreateButton::OnPointerDown(const engine::PointerEventData& e) {
    Construction* piece = CreatePiece();
    PuzzleObject* board = currentPuzzle.Get();
    if (!piece || !board) return;
    // The finger that pressed the button carries the piece onto the board; the
    // tray hears no more of it, so it neither scrolls nor clicks.
    if (PlacementInput::Of(*board).Take(e)) return;
    // No finger may carry it (the board is not the one in play): a piece nobody
    // can move would only fill the hand.
    board->placement().Cancel();
}

Construction* CreateButton::CreatePiece() {
    PuzzleObject* board = currentPuzzle.Get();
    if (created.empty() || !board) return nullptr;
    // A button is hidden once its count reaches 0, but it shrinks for a moment
    // first: a touch in that moment must not make a piece the stock does not hold.
    if (count <= 0) return nullptr;
    // The structure is physics now; building is over.
    if (board->isPlaying()) return nullptr;
    // One piece in the hand at a time: a second one would never be dropped.
    if (board->currentPlaceObj()) return nullptr;
    if (!engine::Templates::Exists(created)) {
        engine::Log::Warning(Str("Tray button ", gameObject().name(), ": no piece template at ", created));
        return nullptr;
    }
    engine::GameObject* go = engine::Templates::Instantiate(created, &board->transform());
    Construction* piece = go ? go->GetComponent<Construction>() : nullptr;
    if (!piece) {
        engine::Log::Warning(Str("Tray button ", gameObject().name(), ": template ", created, " makes no piece"));
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    // The piece holds still and lets touches through until it is placed.
    if (engine::Rigidbody2D* body = piece->rigidBody.Get()) body->SetIsKinematic(true);
    piece->isClickable = true;
    piece->fromTray = true;
    piece->SetColliderActive(false);
    board->SetPlaceNew(true);
    engine::Ref<CreateButton> self(this);
    piece->ClickAction.Add([self](Construction& c) {
        if (CreateButton* button = self.Get()) button->ReClickConstruction(c);
    });
    board->AttachConstruction(piece);
    return piece;
}

void CreateButton::ReClickConstruction(Construction& construction) {
    PuzzleObject* board = currentPuzzle.Get();
    if (!board || board->isPlaying() || board->currentPlaceObj()) return;
    board->ReClickConstructionHandle(construction);
}

void CreateButton::SetCount(int value) {
    count = value;
    ShowCount();
}

void CreateButton::ShowCount() {
    if (engine::Text* text = counterText.Get()) text->text = std::to_string(count);
}

}  // namespace pw
