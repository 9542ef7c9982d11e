/*
 * Shows one skin's state and passes presses on to the popup through two callbacks. The popup
 * copies the state in and calls InitButtonState, which sets the marks, background and picture
 * tint, then creates the one action button that fits from a template. RegisterTemplates has to run
 * before that, or there is no default template to create it from. Start connects the press on the
 * slot itself.
 */
#include "meta/SkinSlot.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupSkinsLayout.h"

namespace pw {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SkinSlot::Start() {
    BaseController::Start();
    // Guards against a second Start adding the handler again, which would run SelectCallback twice
    // for one press.
    if (_wired) return;
    _wired = true;
    if (auto* own = gameObject().GetComponent<engine::Button>()) {
        // The handler holds a Ref and not a raw pointer, so a press after the slot is gone finds
        // null and does nothing.
        engine::Ref<SkinSlot> self(this);
        own->onClick.Add([self] {
            SkinSlot* slot = self.Get();
            if (slot && slot->SelectCallback) slot->SelectCallback(*slot);
        });
    }
}

void SkinSlot::InitButtonState() {
    // The old button goes at once, so two action buttons never share the place during a rebuild.
    if (engine::Button* old = button.Get()) engine::DestroyImmediate(&old->gameObject());
    button = nullptr;
    _kind = ButtonKind::None;
    engine::Image* background = _buttonBackground.Get();
    // Being selected counts only for an owned skin; a selected skin that is not owned still gets
    // its lock and a price or advertisement button.
    const bool worn = isOwned && isSelected;
    SetShown(selectedStatus, worn);
    SetShown(lockIcon, !isOwned);
    if (background) {
        background->sprite = worn ? selectedBackground : defaultBackground;
        background->color = worn ? selectedColor : defaultColor;
    }
    if (engine::Image* picture = avatar.Get()) picture->color = isOwned ? engine::Color::white() : PopupSkinsLayout::LOCKED_TINT;
    if (worn) return;

    std::string path;
    if (isOwned) {
        _kind = ButtonKind::Use;
        path = _buttonUse;
    } else if (unlockType == UnlockType::Video) {
        _kind = ButtonKind::Ads;
        path = _buttonAds;
    } else {
        _kind = ButtonKind::Gold;
        path = _buttonGold;
    }
    // Without a buttonPos the button hangs on the slot itself.
    engine::GameObject* made = engine::Templates::Instantiate(path, buttonPos ? &buttonPos->transform() : &transform());
    auto* b = made ? made->GetComponent<engine::Button>() : nullptr;
    // A template that is missing or has no Button leaves the kind at None, so buttonKind() agrees
    // with the empty `button`.
    if (!b) {
        _kind = ButtonKind::None;
        return;
    }
    if (auto* rt = made->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.0f, 0.0f});
    button = b;
    // Only the price is written here, for example "500" for a value of 500; the other two buttons
    // keep the label of their template.
    if (_kind == ButtonKind::Gold) {
        if (engine::Text* text = ButtonText()) text->text = std::to_string(value);
    }
    engine::Ref<SkinSlot> self(this);
    b->onClick.Add([self] {
        SkinSlot* slot = self.Get();
        if (slot && slot->ClickCallback) slot->ClickCallback(*slot);
    });
}

engine::Text* SkinSlot::ButtonText() const {
    engine::Button* b = button.Get();
    return b ? b->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

std::string SkinSlot::buttonLabel() const {
    engine::Text* text = ButtonText();
    return text ? text->text : std::string();
}

void SkinSlot::Highlight() { SetShown(frameCurrent, true); }
void SkinSlot::UnHighlight() { SetShown(frameCurrent, false); }
bool SkinSlot::highlighted() const {
    engine::GameObject* frame = frameCurrent.Get();
    return frame && frame->activeSelf();
}

void SkinSlot::RegisterTemplates() {
    using L = PopupSkinsLayout;
    // Returns a builder that runs later, at each Instantiate, so it captures by value. The label
    // is kept as a bare pointer and therefore has to be a literal or a static constant.
    auto make = [](engine::Color color, bool gem, const char* label) {
        return [color, gem, label](engine::GameObject& root) {
            auto* rt = root.AddComponent<engine::RectTransform>();
            rt->SetSizeDelta(L::BUTTON_SIZE);
            engine::UIFactory::AddImage(root, "Shapes/Button", color, engine::Image::Type::Sliced, 150.0f);
            root.AddComponent<engine::Button>();
            const engine::Vector2 textAt = gem ? L::BUTTON_TEXT_WITH_ICON : engine::Vector2{0.0f, 0.0f};
            if (gem) PopupKit::CreateGem(&root.transform(), L::BUTTON_ICON, L::BUTTON_ICON_SIZE);
            engine::Text* text = PopupKit::CreateLabel(&root.transform(), "Label", label, textAt, L::BUTTON_SIZE,
                                                       L::BUTTON_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
            text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
        };
    };
    // The gold label starts empty because the price differs for each slot. Checking each path
    // first keeps a template that is already registered under it.
    if (!engine::Templates::Exists(BUTTON_GOLD)) engine::Templates::Register(BUTTON_GOLD, make(Palette::UI_GREEN, true, ""));
    if (!engine::Templates::Exists(BUTTON_ADS))
        engine::Templates::Register(BUTTON_ADS, make(Palette::UI_ORANGE, false, ADS_PROGRESS));
    if (!engine::Templates::Exists(BUTTON_USE)) engine::Templates::Register(BUTTON_USE, make(Palette::UI_BLUE, false, USE_LABEL));
}

}  // namespace pw
