/*
 * Builds the decoration panel and the factories for what fills it. Build lays out the tab row, the
 * scrolling tiles, the close button and the gem box, then gives the DecorManager the containers
 * and the three functions CreateTile, CreateTab and CreateClearTile. No tab or tile is made here:
 * the factories get just a parent, so they return neutral pieces whose item or category has to be
 * set afterwards.
 */
#include "meta/PopupDecorLayout.h"

#include <cmath>
#include <map>
#include <memory>

#include "common/art/Palette.h"
#include "common/art/RoomArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/DecorCategoryButton.h"
#include "meta/DecorItemButton.h"
#include "meta/DecorManager.h"
#include "meta/PopupDecor.h"
#include "meta/PopupKit.h"

namespace pw {

using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;
using L = PopupDecorLayout;

namespace {

// A picture that is only looked at. It takes no touches, so it does not block the button it lies
// on, and `size` is the box it fits into with its proportions kept.
Image* Picture(engine::Transform* parent, const char* name, const std::string& sprite, Vector2 position, Vector2 size,
               engine::Color color = engine::Color::white()) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, Image::Type::Simple);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Button* ActionButton(engine::Transform* parent, const char* name, const char* label, engine::Color color,
                             bool gem) {
    engine::Button* button = PopupKit::CreateButton(parent, name, L::TILE_BUTTON_POSITION, L::TILE_BUTTON_SIZE, color);
    // With a gem the label moves 22 to the right and becomes 44 narrower, so its right edge stays
    // on the button's edge. On a button 200 wide, the label would run from -56 to 100 with the gem
    // centred at -66.
    const float textX = gem ? 22.0f : 0.0f;
    if (gem) PopupKit::CreateGem(&button->transform(), {-L::TILE_BUTTON_SIZE.x * 0.5f + 34.0f, 2.0f}, 46.0f);
    Text* text = PopupKit::CreateLabel(&button->transform(), "Label", label, {textX, 2.0f},
                                       {L::TILE_BUTTON_SIZE.x - 2.0f * std::abs(textX), L::TILE_BUTTON_SIZE.y},
                                       L::TILE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    return button;
}

// The category tabs show the look of one of their items.
std::map<DecorCategory, std::shared_ptr<engine::Sprite>> TabIcons() {
    // The whole map goes to every tab, because CreateTab does not know which category its tab will
    // stand for. A new category needs an entry here to be in it.
    return {{DecorCategory::Wall, engine::Sprite::Load("Room/WallBrick")},
            {DecorCategory::Floor, engine::Sprite::Load("Room/FloorTiles")},
            {DecorCategory::Curtain, engine::Sprite::Load("Room/CurtainRed")},
            {DecorCategory::Carpet, engine::Sprite::Load("Room/CarpetRound")},
            {DecorCategory::Sofa, engine::Sprite::Load("Room/SofaRed")},
            {DecorCategory::Table, engine::Sprite::Load("Room/TableWood")},
            {DecorCategory::Light, engine::Sprite::Load("Room/LightPendant")}};
}

}  // namespace

// Makes a tile in its unselected look, with an empty avatar and no action button. The tile
// receives both backgrounds, the "in use" mark and three button factories, enough to change its
// state later without knowing this layout.
DecorItemButton* PopupDecorLayout::CreateTile(engine::Transform* parent) {
    RectTransform* rt = UIFactory::CreateElement("DecorItemButton", parent, {0.5f, 0.5f}, {}, TILE_SIZE);
    UIFactory::AddImage(rt->gameObject(), RoomArt::TILE, engine::Color::white(), Image::Type::Simple);
    rt->gameObject().AddComponent<engine::Button>();
    auto* tile = rt->gameObject().AddComponent<DecorItemButton>();
    tile->defaultBackground = engine::Sprite::Load(RoomArt::TILE);
    tile->selectedBackground = engine::Sprite::Load(RoomArt::TILE_CHOSEN);
    tile->avatar = Picture(&rt->transform(), "Avatar", "", TILE_ICON_POSITION, TILE_ICON_SIZE);
    // The mark has the same place and size as the action buttons, so it can stand in for one
    // without moving anything else on the tile.
    RectTransform* chosen = UIFactory::CreateElement("Selected", &rt->transform(), {0.5f, 0.5f}, TILE_BUTTON_POSITION,
                                                     TILE_BUTTON_SIZE);
    Picture(&chosen->transform(), "Tick", "Shapes/Check", {-60.0f, 0.0f}, {CHOSEN_MARK, CHOSEN_MARK},
            Palette::UI_GREEN);
    PopupKit::CreateLabel(&chosen->transform(), "Label", IN_USE, {30.0f, 0.0f}, {130.0f, TILE_BUTTON_SIZE.y},
                          TILE_TEXT_SIZE - 6, Palette::UI_GREEN_DARK, true);
    // Hidden at first, in keeping with the unselected background above.
    chosen->gameObject().SetActive(false);
    tile->selectedStatus = &chosen->gameObject();
    tile->buttonPos = TILE_BUTTON_POSITION;
    // These capture nothing and build a button only when called with a parent, so a tile has just
    // the buttons that were asked for. All three would land on the same spot,
    // TILE_BUTTON_POSITION.
    tile->_buttonGold = [](engine::Transform* p) { return ActionButton(p, "BtnGold", "", Palette::GOLD_DARK, true); };
    tile->_buttonAds = [](engine::Transform* p) { return ActionButton(p, "BtnAds", AD, Palette::UI_GREEN, false); };
    tile->_buttonUse = [](engine::Transform* p) { return ActionButton(p, "BtnUse", USE, Palette::UI_BLUE, false); };
    return tile;
}

// Draws a "none" sign from plain shapes on the same background as an item tile. It has no
// DecorItemButton, so the caller gets the bare button and has to connect its press.
engine::Button* PopupDecorLayout::CreateClearTile(engine::Transform* parent) {
    RectTransform* rt = UIFactory::CreateElement("BtnClear", parent, {0.5f, 0.5f}, {}, TILE_SIZE);
    UIFactory::AddImage(rt->gameObject(), RoomArt::TILE, engine::Color::white(), Image::Type::Simple);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    RectTransform* ring = UIFactory::CreateElement("Ring", &rt->transform(), {0.5f, 0.5f}, TILE_ICON_POSITION,
                                                   {120.0f, 120.0f});
    Image* circle = UIFactory::AddImage(ring->gameObject(), "Shapes/Circle", Palette::ALARM, Image::Type::Simple);
    circle->raycastTarget = false;
    // A light disc of 92 over the red one of 120 leaves a ring 14 wide.
    Picture(&ring->transform(), "Inner", "Shapes/Circle", {}, {92.0f, 92.0f}, engine::Color::Hex(0xFFF8EC));
    // Created after the inner disc so that it lies over it. Turned by 45 degrees it becomes the
    // slash, and its length of 110 keeps it within the circle of 120.
    RectTransform* bar = UIFactory::CreateElement("Bar", &ring->transform(), {0.5f, 0.5f}, {}, {110.0f, 16.0f});
    bar->transform().SetLocalRotation(45.0f);
    UIFactory::AddImage(bar->gameObject(), "", Palette::ALARM, Image::Type::Simple)->raycastTarget = false;
    PopupKit::CreateLabel(&rt->transform(), "Label", CLEAR, TILE_BUTTON_POSITION, TILE_BUTTON_SIZE, TILE_TEXT_SIZE,
                          Palette::UI_TEXT, true);
    return button;
}

// The icon starts without a sprite; the component holds the pictures of all categories to choose
// from.
DecorCategoryButton* PopupDecorLayout::CreateTab(engine::Transform* parent) {
    RectTransform* rt = UIFactory::CreateElement("DecorCategoryButton", parent, {0.5f, 0.5f}, {},
                                                 {TAB_SIZE, TAB_SIZE});
    UIFactory::AddImage(rt->gameObject(), "Shapes/Button", Palette::UI_PANEL_EDGE, Image::Type::Sliced, 150.0f);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    Picture(&rt->transform(), "Icon", "", {0.0f, 4.0f}, {TAB_ICON, TAB_ICON});
    auto* tab = rt->gameObject().AddComponent<DecorCategoryButton>();
    tab->button = button;
    tab->sprites = TabIcons();
    return tab;
}

PopupDecor* PopupDecorLayout::Build(engine::Transform* canvas) {
    const Vector2 panelAt{0.0f, 0.0f};
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupDecor", PANEL_SIZE, panelAt);
    engine::GameObject& root = frame.root->gameObject();
    // The room stays in sight: the layer is clear, yet still keeps the touches.
    if (auto* dim = root.GetComponent<Image>()) dim->color = engine::Color::clear();
    RectTransform* panel = frame.panel;
    // The panel hangs from the middle of the canvas's bottom edge, so it keeps its distance from
    // the bottom on screens of any height. The anchors change what a position is measured from, so
    // the position is set after them and replaces panelAt.
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Half the height plus the gap, because the position is that of the panel's centre: a panel
    // 800 high with a gap of 20 would sit at 420, its lower edge 20 above the bottom.
    const Vector2 shown{0.0f, PANEL_SIZE.y * 0.5f + PANEL_BOTTOM_GAP};
    panel->SetAnchoredPosition(shown);

    RectTransform* tabs = UIFactory::CreateElement("Categories", &panel->transform(), {0.5f, 0.5f}, TABS_POSITION,
                                                   TABS_SIZE);
    auto* row = tabs->gameObject().AddComponent<engine::LayoutGroup>();
    row->axis = engine::LayoutGroup::Axis::Horizontal;
    row->spacing = TAB_SPACING;
    row->childAlignment = engine::TextAnchor::MiddleCenter;

    UIFactory::ScrollView tiles = UIFactory::CreateScrollView(&panel->transform(), {0.5f, 0.5f}, TILES_POSITION,
                                                              TILES_SIZE, true);
    tiles.layout->spacing = TILE_SPACING;

    // An empty holder pinned to the panel's top right corner. CreateButton is given a position but
    // no anchor, so the button gets its corner from this parent.
    RectTransform* closeAt = UIFactory::CreateElement("BtnCloseAt", &panel->transform(), {1.0f, 1.0f}, CLOSE_POSITION,
                                                      CLOSE_SIZE);
    engine::Button* close = PopupKit::CreateButton(&closeAt->transform(), "BtnClose", {}, CLOSE_SIZE, Palette::ALARM);
    PopupKit::CreateLabel(&close->transform(), "Label", "X", {0.0f, 4.0f}, CLOSE_SIZE, 60, Palette::UI_TEXT_LIGHT, true);

    // Placed under the root, not under the panel, so moving the panel does not carry the gem box
    // along.
    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());

    auto* popup = root.AddComponent<PopupDecor>();
    popup->MainObj = &panel->gameObject();
    // The popup and the manager below share this one close button.
    popup->BtnClose = close;
    auto* manager = root.AddComponent<DecorManager>();
    manager->categoryScrollView = &tabs->gameObject();
    // The manager gets the scrolling content, not the view around it, as the place for the tiles.
    manager->decorItemScrollView = &tiles.content->gameObject();
    manager->decorItemButtonPrefab = &CreateTile;
    manager->decorCategoryButtonPrefab = &CreateTab;
    manager->clearButtonPrefab = &CreateClearTile;
    manager->closeButton = close;
    manager->gemValue = box.value;
    // The panel and its resting position go together: shownPosition is the very value set on the
    // panel above, so the manager knows where the panel belongs when open.
    manager->decorsGroup = panel;
    manager->shownPosition = shown;
    popup->decorManager = manager;
    return popup;
}

}  // namespace pw
