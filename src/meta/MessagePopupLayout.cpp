/*
 * Builds the small message popups out of PopupKit parts. Message does the shared work for the
 * alert and the two notices: frame, title, text, popup component and MainObj. MainButton then
 * hangs the button under MainObj, so it can only follow Message. The busy indicator has neither
 * title nor button and is put together separately.
 */
#include "meta/MessagePopupLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupAlert.h"
#include "meta/PopupKit.h"
#include "meta/PopupLoading.h"
#include "meta/PopupNoInternet.h"
#include "meta/PopupUpdateNewVersion.h"

namespace pw {

using engine::Image;
using engine::UIFactory;
using L = MessagePopupLayout;

namespace {

// The panel with its title and message; `T` is added to the popup's object.
template <class T>
T* Message(engine::Transform* canvas, const char* name, const char* title, const char* text, engine::Color ribbon,
           engine::Text** message) {
    // The frame's root will carry the popup component and its panel becomes MainObj. Hiding
    // therefore switches off the whole frame, while the show animation scales the panel alone.
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, name, L::PANEL_SIZE, L::PANEL_POSITION);
    PopupKit::CreateTitle(*frame.panel, title, ribbon);
    engine::Text* t = PopupKit::CreateLabel(&frame.panel->transform(), "DescText", text, L::TEXT_POSITION,
                                            L::TEXT_SIZE, L::TEXT_SIZE_PT, Palette::UI_TEXT, false);
    // A line longer than the 720 units of the text box breaks instead of running out of the panel.
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Only the alert asks for the text, to rewrite it later; the notices have fixed wording and
    // pass nullptr.
    if (message) *message = t;
    T* popup = frame.root->gameObject().AddComponent<T>();
    popup->MainObj = &frame.panel->gameObject();
    return popup;
}

// Needs MainObj to be set already. The button is 160 high and centred at -220, so it ends at -300,
// 60 units above the panel's lower edge.
engine::Button* MainButton(PopupBase& popup, const char* name, const char* label, engine::Color color) {
    return PopupKit::CreateTextButton(&popup.MainObj->transform(), name, label, L::BUTTON_POSITION, L::BUTTON_SIZE,
                                      color, L::BUTTON_TEXT_SIZE);
}

}  // namespace

// The message starts empty because PopupAlert::Show writes it each time.
PopupAlert* MessagePopupLayout::BuildAlert(engine::Transform* canvas) {
    engine::Text* text = nullptr;
    auto* popup = Message<PopupAlert>(canvas, "PopupAlert", ALERT_TITLE, "", Palette::UI_ORANGE, &text);
    popup->DescText = text;
    // Must be set before the popup's Start runs: Start subscribes to the button once and skips a
    // missing one for good.
    popup->BtnOk = MainButton(*popup, "BtnOk", OK, Palette::UI_GREEN);
    return popup;
}

// Gets no BtnClose, so PopupBase's own back key handling has nothing to press and leaves the
// notice open.
PopupNoInternet* MessagePopupLayout::BuildNoInternet(engine::Transform* canvas) {
    auto* popup =
        Message<PopupNoInternet>(canvas, "PopupNoInternet", NO_INTERNET_TITLE, NO_INTERNET_TEXT, Palette::ALARM, nullptr);
    popup->BtnOk = MainButton(*popup, "BtnOk", TRY_AGAIN, Palette::UI_GREEN);
    return popup;
}

PopupUpdateNewVersion* MessagePopupLayout::BuildUpdateNewVersion(engine::Transform* canvas) {
    auto* popup = Message<PopupUpdateNewVersion>(canvas, "PopupUpdateNewVersion", UPDATE_TITLE, UPDATE_TEXT,
                                                 Palette::UI_BLUE, nullptr);
    popup->BtnUpdate = MainButton(*popup, "BtnUpdate", UPDATE, Palette::UI_GREEN);
    // Without it the notice would hold the game until the player updates.
    popup->BtnClose = PopupKit::CreateCloseButton(*popup->MainObj->GetComponent<engine::RectTransform>());
    return popup;
}

// Sets MainObj itself, since it does not go through Message; without it PopupBase::Show would skip
// the punch-in.
PopupLoading* MessagePopupLayout::BuildLoading(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupLoading", LOADING_PANEL_SIZE, PANEL_POSITION);
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateLabel(panel, "Text", LOADING_TEXT, LOADING_TEXT_POSITION, LOADING_TEXT_SIZE, TEXT_SIZE_PT,
                          Palette::UI_TEXT, true);
    for (int i = 0; i < 3; ++i) {
        // Taking 1 from the index centres the dots at -70, 0 and 70. Each is 40 wide, which leaves
        // gaps of 30.
        engine::RectTransform* dot = UIFactory::CreateElement("Dot", panel, {0.5f, 0.5f},
                                                              {DOT_SPACING * static_cast<float>(i - 1), DOTS_Y},
                                                              {DOT_SIZE, DOT_SIZE});
        UIFactory::AddImage(dot->gameObject(), "Shapes/Circle", Palette::UI_BLUE, Image::Type::Simple)->raycastTarget =
            false;
    }
    auto* popup = frame.root->gameObject().AddComponent<PopupLoading>();
    popup->MainObj = &frame.panel->gameObject();
    return popup;
}

}  // namespace pw
