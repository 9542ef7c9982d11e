/*
 * Builds the skin-unlocked popup: confetti behind a panel with a star glow, the stickman, the
 * skin's name and a continue button. The figure and the name label are handed to PopupUnlockSkin,
 * whose UpdateCharacterSkin fills them for a given skin.
 */
#include "meta/PopupUnlockSkinLayout.h"

#include "common/art/Palette.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupUnlockSkin.h"
#include "meta/SkinPreview.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

PopupUnlockSkin* PopupUnlockSkinLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupUnlockSkin", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    auto* confetti = PopupKit::CreateConfetti(&frame.root->transform());
    // Moves the panel behind the confetti in sibling order, so that it is drawn on top and the
    // burst does not cover the card.
    frame.panel->transform().SetAsLastSibling();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_GREEN);

    engine::RectTransform* glow =
        UIFactory::CreateElement("Glow", panel, {0.5f, 0.5f}, PICTURE_POSITION, {GLOW_SIZE, GLOW_SIZE});
    UIFactory::AddImage(glow->gameObject(), "Shapes/Star", engine::Color(Palette::GOLD.r, Palette::GOLD.g, Palette::GOLD.b, 0.5f),
                        Image::Type::Simple)
        ->raycastTarget = false;
    // Feet at -80 and a height of 360 put the head at 280, within the glow's span of -110 to 330.
    engine::SkeletonAnimation* character = SkinPreview::Build(panel, FIGURE_FEET, FIGURE_HEIGHT);
    // The label covers y from -235 to -145, which keeps it clear of the glow above and of the
    // button, whose top is at -295.
    engine::Text* name = PopupKit::CreateLabel(panel, "CharacterName", "", NAME_POSITION, NAME_SIZE, NAME_TEXT,
                                               Palette::UI_TEXT, true);
    engine::Button* next = PopupKit::CreateButton(panel, "BtnContinue", CONTINUE_POSITION, CONTINUE_SIZE, Palette::UI_BLUE);
    engine::Text* label = PopupKit::CreateLabel(&next->transform(), "Label", CONTINUE_LABEL, {}, CONTINUE_SIZE,
                                                CONTINUE_TEXT, Palette::UI_TEXT_LIGHT, true);
    label->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);

    PopupKit::AddAppearAnimation(root, *frame.layer);
    auto* popup = root.AddComponent<PopupUnlockSkin>();
    // No gem box is built for this popup, so the base class is told to do without one.
    popup->enableGemBox = false;
    popup->MainObj = &frame.panel->gameObject();
    popup->winConffettiList.emplace_back(confetti);
    popup->character = character;
    popup->characterName = name;
    popup->BtnContinue = next;
    return popup;
}

}  // namespace pw
