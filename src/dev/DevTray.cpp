/*
 * Lays the level's item tray out as a fixed grid and gives access to it by line number. Build
 * makes a grid object holding the button group and the ItemTray, lets the tray create its buttons,
 * and then places them by hand. The tray keeps the stock; the methods here ask it anew each time
 * and give an empty answer before Build.
 */
#include "dev/DevTray.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/TrayBuilder.h"

namespace pw {

using engine::GameObject;
using engine::Vector2;

void DevTray::Build(PuzzleObject& board, const PieceCatalogue& catalogue, engine::RectTransform& area, int columns) {
    // The old grid goes at once, so its buttons are not in the area beside the new ones.
    if (GameObject* old = _grid.Get()) engine::DestroyImmediate(old);
    // At least one column, since the count is a divisor below.
    columns = std::max(1, columns);

    // The grid is the tray's content: the buttons are its children, placed by hand
    // instead of by a row's layout.
    engine::RectTransform* grid = engine::UIFactory::CreateFill("Tray Buttons", &area.transform());
    GameObject& go = grid->gameObject();
    _grid = &go;
    _lock = go.AddComponent<engine::CanvasGroup>();
    auto* group = go.AddComponent<CreateButtonGroup>();
    group->content = grid;
    auto* tray = go.AddComponent<ItemTray>();
    tray->group = group;
    _tray = tray;
    // The canvas group is new, so a lock set before Build or kept from an earlier grid has to be
    // applied to it again.
    SetLocked(_locked);

    tray->Fill(board, catalogue);
    std::vector<CreateButton*> buttons = tray->buttons(true);
    const int lines = static_cast<int>(buttons.size());
    // Rounds up: 13 lines in 6 columns give 18 / 6 = 3 rows.
    const int rows = (lines + columns - 1) / columns;
    const float pitch = TrayBuilder::BUTTON_SIZE + BUTTON_GAP;
    for (int i = 0; i < lines; ++i) {
        // Rows fill from the top; a short last row is centred like the full ones.
        const int row = i / columns;
        const int column = i % columns;
        // With 13 lines in 6 columns, the last row gets min(6, 13 - 12) = 1 button, which lands at
        // x 0.
        const int inRow = std::min(columns, lines - row * columns);
        Vector2 at{(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * pitch,
                   (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch};
        if (auto* rect = buttons[static_cast<std::size_t>(i)]->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition(at);
        }
    }
    tray->Listen(board);
}

Construction* DevTray::CreatePiece(std::size_t index) {
    CreateButton* b = button(index);
    // The canvas group stops touches only, so a direct call has to check the lock itself.
    if (_locked || !b) return nullptr;
    return b->CreatePiece();
}

void DevTray::SetLocked(bool locked) {
    _locked = locked;
    if (engine::CanvasGroup* lock = _lock.Get()) {
        lock->interactable = !locked;
        lock->blocksRaycasts = !locked;
    }
}

std::size_t DevTray::entryCount() const {
    ItemTray* t = tray();
    return t ? t->buttons(true).size() : 0;
}

std::size_t DevTray::IndexOf(const std::string& kindId) const {
    ItemTray* t = tray();
    // Zero equals entryCount() here, so the result still means none.
    if (!t) return 0;
    std::vector<CreateButton*> all = t->buttons(true);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->createdId == kindId) return i;
    }
    return all.size();
}

CreateButton* DevTray::button(std::size_t index) const {
    ItemTray* t = tray();
    if (!t) return nullptr;
    std::vector<CreateButton*> all = t->buttons(true);
    return index < all.size() ? all[index] : nullptr;
}

const std::string& DevTray::id(std::size_t index) const {
    // The method returns a reference, so the empty text must outlive the call.
    static const std::string none;
    CreateButton* b = button(index);
    return b ? b->createdId : none;
}

int DevTray::count(std::size_t index) const {
    CreateButton* b = button(index);
    return b ? b->count : 0;
}

bool DevTray::visible(std::size_t index) const {
    CreateButton* b = button(index);
    return b && b->gameObject().activeSelf();
}

std::string DevTray::counterText(std::size_t index) const {
    CreateButton* b = button(index);
    engine::Text* text = b ? b->counterText.Get() : nullptr;
    return text ? text->text : std::string();
}

int DevTray::itemCount() const {
    ItemTray* t = tray();
    CreateButtonGroup* group = t ? t->group.Get() : nullptr;
    return group ? group->itemCount : 0;
}

}  // namespace pw
