/*
 * Turns a board's stock into a row of buttons and keeps their counts in step with the board. Fill
 * creates the buttons and adds their amounts up in the group's itemCount. Listen hooks the board's
 * events, so a placed piece is counted off and a returned one counted back, on the button and in
 * the group alike. Scrolling is off from the moment a piece is attached to the hand until its drop
 * ends. LateUpdate holds a freshly filled row at its start and fits the scroll buttons' step to
 * the widths.
 */
#include "puzzle/tray/ItemTray.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/PrimitiveExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "puzzle/Construction.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ScrollButton.h"
#include "puzzle/tray/TrayIcons.h"

namespace pw {

using engine::GameObject;
using engine::Ref;
using engine::Str;
using engine::Vector3;

// A stock item names its template path rather than a kind id, so each kind's path is built and
// compared. Null when no kind matches.
const PieceKind* ItemTray::KindOf(const PieceCatalogue& catalogue, const std::string& created) {
    for (const PieceKind& kind : catalogue.pieces()) {
        if (PieceCatalogue::TemplatePath(kind.id) == created) return &kind;
    }
    return nullptr;
}

bool ItemTray::Fill(PuzzleObject& board, const PieceCatalogue& catalogue) {
    CreateButtonGroup* tray = group.Get();
    if (!tray) {
        engine::Log::Warning(Str("Item tray ", gameObject().name(), ": no button group; nothing filled"));
        return false;
    }
    // Clear also sets itemCount to 0, which the loop below relies on when it adds the amounts up.
    tray->Clear();
    engine::RectTransform* content = tray->content.Get();
    if (!content) {
        engine::Log::Warning(Str("Item tray ", gameObject().name(), ": the button group has no content"));
        return false;
    }
    TrayIcons::Register(catalogue);
    const std::string path = buttonTemplate.empty() ? CreateButton::TEMPLATE : buttonTemplate;
    // The result tells whether some button makes joints; the early exits above return the same
    // false as a board with bars only.
    bool hasJoint = false;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < board.items2().size(); ++i) {
        const PuzzleItem& item = board.items2()[i];
        const PieceKind* kind = KindOf(catalogue, item.construction.created);
        if (!kind) {
            engine::Log::Warning(Str("Board ", board.gameObject().name(), ": items2[", i, "] names no piece kind of the catalogue (",
                                     item.construction.created, "); its button cannot make pieces"));
        }
        const std::string id = kind ? kind->id : std::string();
        // An unknown kind has no id and is kept out of the set, so two unknown items are not
        // reported as repeats.
        if (kind && !seen.insert(id).second) {
            engine::Log::Warning(Str("Board ", board.gameObject().name(), ": items2[", i, "] repeats piece kind ", id,
                                     "; each placement counts off every button of the kind"));
        }
        GameObject* go = engine::Templates::Instantiate(path, &content->transform());
        CreateButton* button = go ? go->GetComponent<CreateButton>() : nullptr;
        if (!button) {
            engine::Log::Error(Str("Item tray: template ", path, " makes no tray button"));
            if (go) engine::DestroyImmediate(go);
            continue;
        }
        go->SetName("CreateButton " + (id.empty() ? item.construction.created : id));
        // Without a kind, created is still set but createdId stays empty, and the count handlers
        // match on createdId.
        button->created = item.construction.created;
        button->createdId = id;
        // An unknown kind is treated as a bar, and a known kind that is not a bar as a joint.
        button->createdType = kind && kind->kind != PieceKind::Kind::Bar ? ConstructionType::Joint : ConstructionType::Bar;
        button->currentPuzzle = &board;
        button->SetCount(item.amount);
        if (engine::Image* image = button->icon.Get()) {
            image->sprite = item.construction.icon.empty() ? nullptr : engine::Sprite::Load(item.construction.icon);
        }
        if (auto* face = go->GetComponent<engine::Image>()) face->color = TrayIcons::FaceColor(kind);
        if (item.amount <= 0) {
            // This is the state a button reaches after shrinking away in PlaceSuccessHandle, so
            // DestroySuccessHandle can bring it back in the same way.
            go->transform().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
            go->SetActive(false);
        }
        // Amounts of 3, 0 and -1 add 3 in total; a negative amount must not eat into the others.
        tray->itemCount += std::max(0, item.amount);
        if (button->createdType == ConstructionType::Joint) hasJoint = true;
    }
    tray->UpdatePivot();
    tray->UpdateVisibility();
    _openAtStartFrames = OPEN_AT_START_FRAMES;
    return hasJoint;
}

void ItemTray::Listen(PuzzleObject& board) {
    // Dropping the old subscriptions first keeps a second Listen from counting a piece twice, and
    // a former board from changing this tray.
    Forget();
    _board = &board;
    Ref<ItemTray> self(this);
    _placedHandle = board.PlaceSuccessAction.Add([self](Construction& piece) {
        if (ItemTray* tray = self.Get()) tray->PlaceSuccessHandle(piece);
    });
    _returnedHandle = board.DestroySuccessAction.Add([self](Construction& piece) {
        if (ItemTray* tray = self.Get()) tray->DestroySuccessHandle(piece);
    });
    _attachHandle = board.AttachContructionAction.Add([self] {
        if (ItemTray* tray = self.Get()) tray->AttachHandle();
    });
    _dropHandle = board.HandlePlaceConstructionCallback.Add([self] {
        if (ItemTray* tray = self.Get()) tray->HandlePlaceConstructionHandle();
    });
}

void ItemTray::Forget() {
    if (PuzzleObject* board = _board.Get()) {
        board->PlaceSuccessAction.Remove(_placedHandle);
        board->DestroySuccessAction.Remove(_returnedHandle);
        board->AttachContructionAction.Remove(_attachHandle);
        board->HandlePlaceConstructionCallback.Remove(_dropHandle);
    }
    _board.Reset();
    _placedHandle = _returnedHandle = 0;
    _attachHandle = _dropHandle = 0;
}

void ItemTray::OnDestroy() { Forget(); }

std::vector<CreateButton*> ItemTray::buttons(bool includeHidden) const {
    std::vector<CreateButton*> out;
    CreateButtonGroup* tray = group.Get();
    engine::RectTransform* content = tray ? tray->content.Get() : nullptr;
    if (!content) return out;
    engine::Transform& t = content->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // A button that is still shrinking is active, so it counts as shown until its delayed hide
        // runs.
        if (!includeHidden && !child.activeSelf()) continue;
        if (auto* button = child.GetComponent<CreateButton>()) out.push_back(button);
    }
    return out;
}

CreateButton* ItemTray::ButtonFor(const std::string& id) const {
    // Hidden buttons are searched too, since one with no stock left is inactive. The first match
    // wins when a kind is repeated.
    for (CreateButton* button : buttons(true)) {
        if (button->createdId == id) return button;
    }
    return nullptr;
}

void ItemTray::PlaceSuccessHandle(Construction& piece) {
    for (CreateButton* button : buttons(false)) {
        if (button->createdId != piece.id) continue;
        button->SetCount(std::max(0, button->count - 1));
        // Only a button that is now empty goes on to shrink: from 2 to 1 it stays as it is, from 1
        // to 0 it goes.
        if (button->count > 0) continue;
        GameObject* go = &button->gameObject();
        engine::Tweens::KillTweensOf(go);
        engine::DOScale(go->transform(), Vector3{0.0f, 0.0f, 0.0f}, SHRINK_DURATION);
        // The hide is a tween on the button too, so a piece that comes back while
        // the button shrinks cancels it with the shrink.
        Ref<GameObject> ref(go);
        // The button may be destroyed by a new Fill before the delay ends, so the callback holds a
        // Ref and checks it.
        engine::Tweens::Delay(SHRINK_DURATION, [ref] {
            if (GameObject* hidden = ref.Get()) hidden->SetActive(false);
        })->SetTarget(go);
    }
    if (CreateButtonGroup* tray = group.Get()) {
        tray->itemCount = std::max(0, tray->itemCount - 1);
        tray->UpdatePivot();
        tray->UpdateVisibility();
    }
}

void ItemTray::DestroySuccessHandle(Construction& piece) {
    // Hidden buttons are included because the returned piece may be the one that emptied its
    // button.
    for (CreateButton* button : buttons(true)) {
        if (button->createdId != piece.id) continue;
        // The count is tested before it goes up, so only a button coming back from 0 is shown and
        // grown. Killing its tweens also drops a pending hide, which would otherwise switch the
        // button off again.
        if (button->count == 0) {
            GameObject* go = &button->gameObject();
            engine::Tweens::KillTweensOf(go);
            go->SetActive(true);
            engine::DOScale(go->transform(), Vector3{1.0f, 1.0f, 1.0f}, SHRINK_DURATION);
        }
        button->SetCount(button->count + 1);
    }
    if (CreateButtonGroup* tray = group.Get()) {
        // Tested before the increment: only the first piece to return to an empty tray has to
        // bring the group back.
        if (tray->itemCount == 0) tray->Show();
        tray->itemCount += 1;
        tray->UpdatePivot();
    }
}

void ItemTray::AttachHandle() {
    CreateButtonGroup* tray = group.Get();
    if (!tray) return;
    // The group may be hidden when a placed piece is picked up again. If itemCount is still 0 when
    // the drop ends, HandlePlaceConstructionHandle hides it once more.
    tray->Show();
    SetScrolling(false);
}

void ItemTray::HandlePlaceConstructionHandle() {
    CreateButtonGroup* tray = group.Get();
    if (!tray) return;
    SetScrolling(true);
    tray->UpdateVisibility();
}

void ItemTray::SetScrolling(bool on) {
    // The row holds still while a piece is in the hand, so that what the player
    // carries away from it is where it was, and a fling given just before does
    // not go on under the finger.
    CreateButtonGroup* tray = group.Get();
    if (engine::ScrollRect* scroll = tray ? tray->scrollRect.Get() : nullptr) scroll->SetEnabled(on);
}

void ItemTray::LateUpdate() {
    // A new board's row opens at its first button, whatever the last board's row
    // was scrolled to; the content takes its new width at the next layout, so the
    // first frames after a fill are all put back to the start.
    if (_openAtStartFrames > 0) {
        --_openAtStartFrames;
        CreateButtonGroup* tray = group.Get();
        if (engine::ScrollRect* scroll = tray ? tray->scrollRect.Get() : nullptr) {
            // A fling left over from the last row would carry the content away from the start
            // again.
            scroll->StopMovement();
            scroll->SetHorizontalNormalizedPosition(0.0f);
        }
    }
    UpdateScrollControls();
}

void ItemTray::UpdateScrollControls() {
    CreateButtonGroup* tray = group.Get();
    engine::RectTransform* content = tray ? tray->content.Get() : nullptr;
    engine::ScrollRect* scroll = tray ? tray->scrollRect.Get() : nullptr;
    if (!content || !scroll) return;
    const float contentWidth = content->rect().width;
    const float viewWidth = scroll->viewBounds().width;
    // Layout runs later than the calls that change the row, so this is polled each frame and does
    // its work only when a width differs from the last one seen.
    if (contentWidth == _lastContentWidth && viewWidth == _lastViewWidth) return;
    _lastContentWidth = contentWidth;
    _lastViewWidth = viewWidth;
    const float hidden = contentWidth - viewWidth;
    // The position bar means nothing while the whole row is in view.
    if (engine::Scrollbar* bar = scroll->horizontalScrollbar().Get()) {
        auto* fade = bar->gameObject().GetComponent<engine::CanvasGroup>();
        if (!fade) fade = bar->gameObject().AddComponent<engine::CanvasGroup>();
        // Fading leaves the bar's object active. Up to half a unit of overhang counts as the whole
        // row being in view.
        fade->alpha = hidden > 0.5f ? 1.0f : 0.0f;
    }
    std::vector<CreateButton*> shown = buttons(false);
    // With nothing hidden there is nothing to scroll, and hidden is a divisor below.
    if (hidden <= 0.0f || shown.empty()) return;

    // One step shows the next page of whole buttons: as many as the view holds.
    auto* layout = content->gameObject().GetComponent<engine::LayoutGroup>();
    const float spacing = layout ? layout->spacing : 0.0f;
    const float padding = layout ? layout->paddingLeft + layout->paddingRight : 0.0f;
    auto* first = shown.front()->gameObject().GetComponent<engine::RectTransform>();
    const float pitch = (first ? first->rect().width : 0.0f) + spacing;
    if (pitch <= 0.0f) return;
    // A page of n buttons needs n * pitch - spacing + padding. With a view of 500, padding 20,
    // spacing 10 and buttons 90 wide, pitch is 100 and 490 / 100 rounds down to 4. A view too
    // narrow for one button still moves by one.
    const float page = std::max(1.0f, std::floor((viewWidth - padding + spacing) / pitch));
    // A step is stepSize times the bar's size rounded to a tenth; the bar's size
    // at rest is the view's share of the content.
    const float roundedSize = PrimitiveExtensions::RoundDecimalPlaces(viewWidth / contentWidth, 1);
    // A view that is a very small share of the content rounds to 0, which cannot be divided by;
    // the buttons then keep their earlier step.
    if (roundedSize <= 0.0f) return;
    // The division by roundedSize cancels the bar's own factor. Continuing the example with 12
    // buttons, content is 1210 and hidden 710; 500 / 1210 rounds to 0.4, so stepSize is 400 / 710
    // / 0.4, about 1.41. The bar then moves 1.41 * 0.4, about 0.56 of the hidden width, which is
    // the 400 of four buttons.
    const float stepSize = page * pitch / hidden / roundedSize;
    for (const auto& ref : scrollButtons) {
        if (ScrollButton* button = ref.Get()) button->SetStepSize(stepSize);
    }
}

}  // namespace pw
