/*
 * Assembles the prize chest popup out of plain interface elements and returns its component with
 * the fields filled in. The frame comes from the kit and starts inactive; the art, the buttons and
 * the gem box are then created under it, and the popup component is added last and pointed at
 * them. Creation order matters, since later siblings are drawn over earlier ones.
 */
#include "meta/PopupGetPrizeLayout.h"

#include "common/art/Palette.h"
#include "common/art/RoomArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupGetPrize.h"
#include "meta/PopupKit.h"
#include "meta/PrizeChest.h"

namespace pw {

using engine::Image;
using engine::RectTransform;
using engine::UIFactory;

namespace {

// Picture centred on its parent that ignores touches, so art lying over a button or the panel
// never takes the press.
Image* Art(engine::Transform* parent, const char* name, const char* sprite, engine::Vector2 position,
           engine::Vector2 size, engine::Color color = engine::Color::white()) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, Image::Type::Simple);
    image->raycastTarget = false;
    return image;
}

}  // namespace

PopupGetPrize* PopupGetPrizeLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupGetPrize", PANEL_SIZE, {});
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_ORANGE);

    // Created before the chest so that it is drawn behind it, and fully transparent until
    // something raises its alpha.
    Image* glow = Art(panel, "Glow", "Shapes/Star", GLOW_POSITION, {GLOW_SIZE, GLOW_SIZE}, Palette::GOLD.WithAlpha(0.0f));
    Image* body = Art(panel, "Chest", RoomArt::CHEST_BODY, CHEST_POSITION, BODY_SIZE);
    // A child of the body, so it moves with it. Its centre is at 60 + 110 = 170 in the panel,
    // which makes it span 90 to 250 and overlap the body, whose top is at 190.
    Image* lid = Art(&body->transform(), "Lid", RoomArt::CHEST_LID, LID_POSITION, LID_SIZE);
    auto* chest = body->gameObject().AddComponent<PrizeChest>();
    chest->body = &body->rectTransform();
    chest->lid = &lid->rectTransform();
    chest->glow = glow;

    engine::Button* open = PopupKit::CreateButton(panel, "BtnOpen", OPEN_POSITION, OPEN_SIZE, Palette::UI_GREEN);
    PopupKit::CreateLabel(&open->transform(), "Label", OPEN, {0.0f, 0.0f}, OPEN_SIZE, OPEN_TEXT_SIZE,
                          Palette::UI_TEXT_LIGHT, true)
        ->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    // The advertisement mark: "AD" on a dark disc.
    Image* ads = Art(&open->transform(), "AdsIcon", "Shapes/Circle", ADS_ICON_POSITION, {ADS_ICON_SIZE, ADS_ICON_SIZE},
                     Palette::UI_GREEN_DARK);
    PopupKit::CreateLabel(&ads->transform(), "Label", "AD", {}, {ADS_ICON_SIZE, ADS_ICON_SIZE}, 30,
                          Palette::UI_TEXT_LIGHT, true);

    engine::Button* skip = PopupKit::CreateButton(panel, "BtnSkip", SKIP_POSITION, SKIP_SIZE, Palette::UI_GREY);
    PopupKit::CreateLabel(&skip->transform(), "Label", SKIP, {}, SKIP_SIZE, SKIP_TEXT_SIZE, Palette::UI_TEXT, true);

    // Placed under the root instead of the panel, so it keeps to the screen's corner and is not
    // part of MainObj.
    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());
    PopupKit::AddAppearAnimation(root, *frame.layer);

    auto* popup = root.AddComponent<PopupGetPrize>();
    popup->MainObj = &frame.panel->gameObject();
    popup->GemBox = &box.box->gameObject();
    popup->GemValue = box.value;
    popup->BtnOpen = open;
    popup->BtnSkip = skip;
    popup->chest = chest;
    popup->adsIcon = ads;
    return popup;
}

}  // namespace pw
