/*
 * Builds the decor-unlocked popup: confetti behind a panel that holds a glow, the item's icon and
 * a continue button. The icon is left for PopupUnlockDecor::UpdateDecor to fill, and the popup
 * wires the button itself in Start.
 */
#include "meta/PopupUnlockDecorLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupUnlockDecor.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

PopupUnlockDecor* PopupUnlockDecorLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupUnlockDecor", PANEL_SIZE, {});
    engine::GameObject& root = frame.root->gameObject();
    auto* confetti = PopupKit::CreateConfetti(&frame.root->transform());
    // The confetti was added to the root after the panel, so the panel is moved to the end to be
    // drawn over it.
    frame.panel->transform().SetAsLastSibling();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_ORANGE);

    // Made before the icon to lie behind it. Both are centred at y = 60, and the 520-unit disc
    // shows around the 460 by 420 icon.
    engine::RectTransform* glow = UIFactory::CreateElement("Glow", panel, {0.5f, 0.5f}, GLOW_POSITION,
                                                           {GLOW_SIZE, GLOW_SIZE});
    UIFactory::AddImage(glow->gameObject(), "Shapes/Circle", Palette::GOLD.WithAlpha(0.3f), Image::Type::Simple)
        ->raycastTarget = false;
    engine::RectTransform* icon = UIFactory::CreateElement("DecorImage", panel, {0.5f, 0.5f}, ICON_POSITION, ICON_SIZE);
    Image* image = UIFactory::AddImage(icon->gameObject(), "", engine::Color::white(), Image::Type::Simple);
    // Icons of other proportions are fitted into the box without being stretched.
    image->preserveAspect = true;
    image->raycastTarget = false;

    engine::Button* next = PopupKit::CreateButton(panel, "BtnContinue", CONTINUE_POSITION, CONTINUE_SIZE,
                                                  Palette::UI_GREEN);
    PopupKit::CreateLabel(&next->transform(), "Label", CONTINUE, {}, CONTINUE_SIZE, CONTINUE_TEXT_SIZE,
                          Palette::UI_TEXT_LIGHT, true)
        ->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    PopupKit::AddAppearAnimation(root, *frame.layer);

    auto* popup = root.AddComponent<PopupUnlockDecor>();
    popup->MainObj = &frame.panel->gameObject();
    popup->enableGemBox = false;
    // PlayWinConfettiEffect takes no effect as an argument, so the popup has to be given its
    // confetti here.
    popup->winConffettiList.emplace_back(confetti);
    popup->decorImage = image;
    popup->BtnContinue = next;
    return popup;
}

}  // namespace pw
