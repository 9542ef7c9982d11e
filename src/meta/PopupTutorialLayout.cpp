/*
 * Builds the tutorial card: a titled panel, three rows of a numbered badge and a sentence, and a
 * continue button. The button is only handed to the popup through continueButton; no click handler
 * is attached here.
 */
#include "meta/PopupTutorialLayout.h"

#include <string>

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupTutorial.h"

namespace pw {

using engine::Image;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

PopupTutorial* PopupTutorialLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupTutorial", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);

    // The count has to match the size of STEPS. Rows go downwards from 280 in steps of 190, so
    // their centres are at 280, 90 and -100.
    for (int i = 0; i < 3; ++i) {
        const float y = FIRST_STEP_Y - STEP_SPACING * static_cast<float>(i);
        engine::RectTransform* badge =
            UIFactory::CreateElement("Badge", panel, {0.5f, 0.5f}, {BADGE_X, y}, {BADGE_SIZE, BADGE_SIZE});
        Image* disc = UIFactory::AddImage(badge->gameObject(), "Shapes/Circle", Palette::UI_ORANGE, Image::Type::Simple);
        disc->raycastTarget = false;
        PopupKit::CreateLabel(&badge->transform(), "Number", std::to_string(i + 1), {0.0f, 0.0f},
                              {BADGE_SIZE, BADGE_SIZE}, BADGE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
        Text* step = PopupKit::CreateLabel(panel, "Step", STEPS[i], {STEP_TEXT_X, y}, STEP_SIZE, STEP_TEXT_SIZE,
                                           Palette::UI_TEXT, false);
        // The text box spans x from -240 to 380, and left alignment starts each sentence 45 units
        // from the badge's edge at -285.
        step->alignment = engine::TextAnchor::MiddleLeft;
        // Breaks a long sentence inside the 620-unit box instead of letting it run past the panel.
        step->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    }

    engine::Button* next =
        PopupKit::CreateButton(panel, "BtnContinue", CONTINUE_POSITION, CONTINUE_SIZE, Palette::UI_GREEN);
    Text* label = PopupKit::CreateLabel(&next->transform(), "Label", CONTINUE, {0.0f, 0.0f}, CONTINUE_SIZE,
                                        CONTINUE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    label->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    PopupKit::AddAppearAnimation(root, *frame.layer);

    auto* popup = root.AddComponent<PopupTutorial>();
    // A card, not a reward: no gem counter in the corner.
    popup->enableGemBox = false;
    popup->MainObj = &frame.panel->gameObject();
    popup->continueButton = next;
    return popup;
}

}  // namespace pw
