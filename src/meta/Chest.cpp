/*
 * Runs one chest's cycle from closed to opened and back, and registers its template and opened
 * picture. A press only calls OnClick; whoever set that decides the contents, fills in coin or the
 * skin picture, and calls Open, which blocks further presses until Reset.
 */
#include "meta/Chest.h"

#include "common/art/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PopupOpenChestLayout.h"

namespace pw {

namespace {

// Accepts null, so a chest built without one of its icons or its text still opens.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// An opened chest: the box with its lid thrown back and a glow rising from it.
engine::ShapeArt OpenChestArt() {
    using engine::ShapeKind;
    using engine::ShapeLayer;
    // Each dark shape is followed by a slightly smaller, lighter one that leaves a rim: the box is
    // 0.8 wide and its face 0.73, so 0.035 of dark shows on either side.
    engine::ShapeArt art;
    art.size = {0.8f, 0.66f};
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.05f}, {0.7f, 0.5f}, engine::Color(1.0f, 0.95f, 0.6f, 0.55f)));
    art.Add(ShapeLayer::Polygon({{-0.4f, 0.12f}, {0.4f, 0.12f}, {0.34f, 0.33f}, {-0.34f, 0.33f}}, Palette::CHEST_DARK));
    art.Add(ShapeLayer::Polygon({{-0.36f, 0.14f}, {0.36f, 0.14f}, {0.31f, 0.3f}, {-0.31f, 0.3f}}, Palette::CHEST));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.12f}, {0.8f, 0.44f}, Palette::CHEST_DARK, 0.06f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.125f}, {0.73f, 0.37f}, Palette::CHEST, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::Rect, {0.0f, 0.08f}, {0.74f, 0.05f}, engine::Color(0.2f, 0.1f, 0.05f, 0.7f)));
    for (float x : {-0.24f, 0.24f}) {
        art.Add(ShapeLayer::Shape(ShapeKind::Rect, {x, -0.12f}, {0.07f, 0.44f}, Palette::GOLD_DARK));
        art.Add(ShapeLayer::Shape(ShapeKind::Rect, {x, -0.12f}, {0.04f, 0.44f}, Palette::GOLD));
    }
    return art;
}

}  // namespace

void Chest::Awake() {
    BaseController::Awake();
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<Chest> self(this);
        button->onClick.Add([self] {
            Chest* chest = self.Get();
            if (!chest || chest->_isOpen || !chest->OnClick) return;
            chest->OnClick();
        });
    }
}

// coin is read here, so it must be set before the call. The amount is written even for a skin, but
// its text is then hidden along with the gem icon.
void Chest::Open(bool isSkin) {
    _isOpen = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(OPEN);
    if (engine::Text* text = receiveText.Get()) text->text = std::to_string(coin);
    SetShown(skinIcon ? &skinIcon->gameObject() : nullptr, isSkin);
    SetShown(coinIcon.Get(), !isSkin);
    SetShown(receiveText ? &receiveText->gameObject() : nullptr, !isSkin);
}

void Chest::Reset() {
    if (engine::Animator* a = animator.Get()) {
        // A trigger still waiting would flip the chest open again after the jump to the closed
        // state, so it is cleared first. The icons and text keep their last state until the next
        // Open sets them.
        a->ResetTrigger(OPEN);
        a->Play(STATE_CLOSED);
    }
    _isOpen = false;
}

void Chest::UpdateSkinIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* icon = skinIcon.Get()) icon->sprite = std::move(sprite);
}

void Chest::RegisterTemplates() {
    // Names already registered are left alone, so calling this again changes nothing.
    if (!engine::ShapeLibrary::Find(OPEN_ART)) engine::ShapeLibrary::Register(OPEN_ART, &OpenChestArt);
    if (!engine::Templates::Exists(TEMPLATE)) engine::Templates::Register(TEMPLATE, &PopupOpenChestLayout::BuildChest);
}

}  // namespace pw
