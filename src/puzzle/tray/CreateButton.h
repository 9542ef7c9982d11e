#pragma once
// One button of the item tray: a piece kind of the board's stock and how many
// pieces of it are left. A touch going down on it creates a piece of that kind,
// puts it in the player's hand and hands the finger to the board's placement
// (PlacementInput), so the drag that starts on the button carries the piece onto
// the board.
//
// The count is kept by whoever fills the tray (ItemTray): a piece is counted off
// only once it is placed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/ConstructionType.h"
#include "puzzle/CreateButtonData.h"

namespace pw {

class Construction;
class PuzzleObject;

class CreateButton : public engine::Component {
public:
    CreateButton() = default;
    // Takes the template and the count; the icon goes to a sprite renderer on the
    // button's object once it exists.
    explicit CreateButton(const CreateButtonData& data);

    // The piece a touch going down on the button makes: a fresh piece of the
    // kind, a child of the board, held still and clickable, in the player's hand.
    // Null (nothing changes) without a template or a board, with nothing left,
    // while the board runs or while the hand already holds a piece.
    Construction* CreatePiece();
    // The click action of every piece this button made: takes it off the board
    // into the hand again (not while the board runs or the hand is full).
    void ReClickConstruction(Construction& construction);
    // Sets count and writes it on the button.
    void SetCount(int value);
    // Writes count on the button.
    void ShowCount();

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    // Resource path of the piece template ("Pieces/road_horizontal").
    std::string created;
    // The kind's id and family, as the pieces made from the template carry them.
    std::string createdId;
    ConstructionType createdType = ConstructionType::Bar;
    engine::Ref<PuzzleObject> currentPuzzle;
    int count = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> counterText;

    // Where the tray button template is registered (TrayBuilder::RegisterTemplates).
    static constexpr const char* TEMPLATE = "Prefabs/UI/CreateButton";

private:
    std::string _iconFromData;
};

}  // namespace pw
