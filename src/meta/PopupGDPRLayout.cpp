/*
 * Puts the consent notice together from PopupKit parts and returns its PopupGDPR with the
 * references filled in, which Start later needs to bind the buttons.
 */
#include "meta/PopupGDPRLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupKit.h"

namespace pw {

PopupGDPR* PopupGDPRLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupGDPR", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);

    auto* popup = root.AddComponent<PopupGDPR>();
    // The component sits on the root, while MainObj points to the panel inside it.
    popup->MainObj = &frame.panel->gameObject();
    engine::Text* desc =
        PopupKit::CreateLabel(panel, "Desc", DESC, DESC_POSITION, DESC_SIZE, DESC_TEXT_SIZE, Palette::UI_TEXT, false);
    // The text is far longer than one line of its 780-unit box, so it has to wrap.
    desc->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    popup->Desc = desc;
    // Centred at -200 and 200 and 370 wide, the two links leave a gap of 30 units between them.
    popup->BtnPrivacyPolicy = PopupKit::CreateTextButton(panel, "BtnPrivacyPolicy", PRIVACY, PRIVACY_POSITION,
                                                         LINK_SIZE, Palette::UI_BLUE, LINK_TEXT_SIZE);
    popup->BtnTermsOfService = PopupKit::CreateTextButton(panel, "BtnTermsOfService", TERMS, TERMS_POSITION, LINK_SIZE,
                                                          Palette::UI_BLUE, LINK_TEXT_SIZE);
    // Its top edge, at -285, stays 60 units below the links' bottom edge at -225.
    popup->BtnAccpet = PopupKit::CreateTextButton(panel, "BtnAccpet", ACCEPT, ACCEPT_POSITION, ACCEPT_SIZE,
                                                  Palette::UI_GREEN, ACCEPT_TEXT_SIZE);
    return popup;
}

}  // namespace pw
