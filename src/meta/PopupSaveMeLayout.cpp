/*
 * Builds the object tree of the rescue popup and returns its component with the references filled
 * in. The panel's parts are created from back to front, and PopupSaveMe is added once the parts it
 * points to exist. Texts that depend on the game's state (the seconds, the price, the video
 * caption) start empty and are written later by the popup.
 */
#include "meta/PopupSaveMeLayout.h"

#include "common/ButtonAd.h"
#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupSaveMe.h"

namespace pw {

using engine::Image;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

namespace {

Image* Disc(engine::Transform* parent, const char* name, Vector2 position, float size, engine::Color color) {
    engine::RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, {size, size});
    Image* disc = UIFactory::AddImage(rt->gameObject(), "Shapes/Circle", color, Image::Type::Simple);
    // Decoration only: it must not take presses.
    disc->raycastTarget = false;
    return disc;
}

// Both rescue buttons get the same place, size and colour here, so switching between them moves
// nothing. The label sits 18 above the centre, leaving room for the caller's second line at -48
// (caption) or -46 (price).
engine::Button* RescueButton(engine::Transform* panel, const char* name) {
    using L = PopupSaveMeLayout;
    engine::Button* button = PopupKit::CreateButton(panel, name, L::RESCUE_POSITION, L::RESCUE_SIZE, Palette::UI_GREEN);
    Text* label = PopupKit::CreateLabel(&button->transform(), "Label", L::CONTINUE, L::RESCUE_LABEL_POSITION,
                                        L::RESCUE_LABEL_SIZE, L::RESCUE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    label->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    return button;
}

}  // namespace

PopupSaveMe* PopupSaveMeLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupSaveMe", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_ORANGE);
    PopupKit::CreateLabel(panel, "Question", QUESTION, QUESTION_POSITION, QUESTION_SIZE, QUESTION_TEXT_SIZE,
                          Palette::UI_TEXT, true);

    // Three discs share one centre, each drawn over the one before: the grey track, the filling
    // disc, then a disc in the panel's colour. What stays visible is a ring (340 - 270) / 2 = 35
    // units wide, so the order must be kept.
    Disc(panel, "Ring", RING_POSITION, RING_SIZE, Palette::UI_GREY);
    Image* progress = Disc(panel, "Progress", RING_POSITION, RING_SIZE, Palette::UI_ORANGE);
    // Disc makes a Simple image, so the type is changed before the fill is set up. An amount of
    // 0.25 then shows a quarter turn.
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Radial360;
    progress->fillOrigin = 2;  // from the top, as a clock hand goes
    progress->fillClockwise = true;
    progress->SetFillAmount(0.0f);
    Disc(panel, "Hole", RING_POSITION, RING_HOLE, Palette::UI_PANEL);
    Text* seconds = PopupKit::CreateLabel(panel, "Countdown", "", RING_POSITION, {RING_HOLE, RING_HOLE},
                                          COUNTDOWN_TEXT_SIZE, Palette::UI_TEXT, true);

    // Both buttons are built whatever the configuration says; PopupSaveMe::ApplyRescueKind
    // activates the right one, so a changed setting needs no rebuild.
    engine::Button* byAd = RescueButton(panel, "BtnSaveByAd");
    Text* adCaption = PopupKit::CreateLabel(&byAd->transform(), "Caption", "", CAPTION_POSITION, CAPTION_SIZE,
                                            CAPTION_TEXT_SIZE, Palette::UI_TEXT_LIGHT, false);
    engine::Button* byGold = RescueButton(panel, "BtnSaveByGold");
    PopupKit::CreateGem(&byGold->transform(), PRICE_GEM_POSITION, PRICE_GEM_SIZE);
    Text* price = PopupKit::CreateLabel(&byGold->transform(), "SaveByGoldAmount", "", PRICE_POSITION, PRICE_SIZE,
                                        PRICE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    // A longer price grows away from the gem instead of over it.
    price->alignment = engine::TextAnchor::MiddleLeft;

    // Hangs on the root, not the panel, so the panel's place and size do not affect it.
    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());
    PopupKit::AddAppearAnimation(root, *frame.layer);

    // A reference left unset below raises no error: the popup skips what it cannot find, and that
    // part stays blank or dead.
    auto* popup = root.AddComponent<PopupSaveMe>();
    popup->MainObj = &frame.panel->gameObject();
    popup->GemBox = &box.box->gameObject();
    popup->GemValue = box.value;
    popup->countDownText = seconds;
    popup->countdownProgressImage = progress;
    popup->btnSaveByAd = byAd;
    byAd->gameObject().AddComponent<ButtonAd>()->isPingPong = true;
    popup->saveByAdCaption = adCaption;
    popup->btnSaveByGold = byGold;
    popup->saveByGoldAmount = price;
    return popup;
}

}  // namespace pw
