/*
 * Dresses a tile from its item, price and ownership fields, and passes presses out through
 * ClickCallback. DecorManager fills the fields before the first Init and calls Init again when the
 * choice moves, so Init must cope with a tile that is already dressed. The tile's own press is
 * wired in Start, while each new action button gets its handler in Init.
 */
#include "meta/DecorItemButton.h"

#include <string>

#include "common/MyFunc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pw {

void DecorItemButton::Awake() {
    engine::Component::Awake();
    _buttonBackground = gameObject().GetComponent<engine::Image>();
}

void DecorItemButton::Start() {
    engine::Component::Start();
    if (auto* tile = gameObject().GetComponent<engine::Button>()) {
        // The handler looks the tile up at press time, so it does not rely on a pointer to a tile
        // that may be gone.
        engine::Ref<DecorItemButton> self(this);
        tile->onClick.Add([self] {
            if (DecorItemButton* t = self.Get()) t->Click();
        });
    }
}

void DecorItemButton::Click() {
    if (ClickCallback) ClickCallback(*this);
}

void DecorItemButton::Init() {
    if (engine::Image* icon = avatar.Get()) icon->sprite = engine::Sprite::Load(item.icon);
    // The old action button may be the one whose press is being handled: it goes
    // at the end of the frame, out of sight at once.
    if (engine::Button* old = button.Get()) {
        old->gameObject().SetActive(false);
        engine::Destroy(&old->gameObject());
    }
    button = nullptr;
    // A tile made while the panel is hidden has not woken up yet.
    if (!_buttonBackground) _buttonBackground = gameObject().GetComponent<engine::Image>();
    engine::Image* background = _buttonBackground.Get();
    auto showSelected = [&](bool shown) {
        if (engine::GameObject* mark = selectedStatus.Get()) mark->SetActive(shown);
    };
    // Stays empty for the chosen tile, which therefore ends up without an action button. Being
    // chosen takes both flags: a tile with isSelected but not isOwned still shows its price or
    // advertisement.
    std::function<engine::Button*(engine::Transform*)> make;
    if (isOwned && isSelected) {
        showSelected(true);
        if (background) background->sprite = selectedBackground;
    } else if (isOwned) {
        if (background) background->sprite = defaultBackground;
        showSelected(false);
        make = _buttonUse;
    } else {
        showSelected(false);
        if (background) background->sprite = defaultBackground;
        make = unlockType == UnlockType::Video ? _buttonAds : _buttonGold;
    }
    if (!make) return;
    engine::Button* action = make(&transform());
    if (!action) return;
    if (auto* rt = action->gameObject().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(buttonPos);
    // Only a gem price is written on the button; the other makers' labels stay as built.
    if (!isOwned && unlockType == UnlockType::Gold) {
        if (auto* label = action->gameObject().GetComponentInChildren<engine::Text>()) label->text = MyFunc::FormatMoney(value);
    }
    engine::Ref<DecorItemButton> self(this);
    action->onClick.Add([self] {
        if (DecorItemButton* t = self.Get()) t->Click();
    });
    // Kept so that the next Init can remove it; after an early return above it stays null.
    button = action;
}

}  // namespace pw
