/*
 * Builds the new-piece announcement: a titled panel with a halo, three icons stacked on one spot,
 * a name line and confetti. The icons start inactive and the name empty; the popup's Init() picks
 * the icon and writes the name on each show.
 */
#include "meta/PopupNewPuzzleItemLayout.h"

#include "common/art/GameArt.h"
#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupNewPuzzleItem.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

namespace {

// Icon at the halo's centre, inactive until chosen. At 260 units inside a halo of 340 it leaves a
// rim of 40 on each side.
engine::GameObject* Icon(engine::Transform* panel, const char* name, const std::string& shape) {
    using L = PopupNewPuzzleItemLayout;
    engine::RectTransform* rt =
        UIFactory::CreateElement(name, panel, {0.5f, 0.5f}, L::HALO_POSITION, {L::ICON_SIZE, L::ICON_SIZE});
    Image* image = UIFactory::AddImage(rt->gameObject(), shape, engine::Color::white(), Image::Type::Simple);
    image->preserveAspect = true;
    image->raycastTarget = false;
    rt->gameObject().SetActive(false);
    return &rt->gameObject();
}

}  // namespace

PopupNewPuzzleItem* PopupNewPuzzleItemLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupNewPuzzleItem", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_ORANGE);
    // Created before the icons so that it is drawn behind them.
    engine::RectTransform* halo =
        UIFactory::CreateElement("Halo", panel, {0.5f, 0.5f}, HALO_POSITION, {HALO_SIZE, HALO_SIZE});
    UIFactory::AddImage(halo->gameObject(), "Shapes/Circle", Palette::SKY_LOW, Image::Type::Simple)->raycastTarget =
        false;

    auto* popup = root.AddComponent<PopupNewPuzzleItem>();
    popup->balloonIcon = Icon(panel, "BalloonIcon", "Shapes/Balloon");
    popup->weightIcon = Icon(panel, "WeightIcon", "Shapes/Weight");
    popup->teleportIcon = Icon(panel, "TeleportIcon", GameArt::PortalPath(0, false));
    // Left empty because the piece is known only when the popup is shown.
    popup->itemName = PopupKit::CreateLabel(panel, "ItemName", "", NAME_POSITION, NAME_SIZE, NAME_TEXT_SIZE,
                                            Palette::UI_TEXT, true);
    // Under the root and after the panel, so the confetti covers the whole screen and falls in
    // front of the panel.
    popup->effect = PopupKit::CreateConfetti(&frame.root->transform());
    popup->MainObj = &frame.panel->gameObject();
    return popup;
}

}  // namespace pw
