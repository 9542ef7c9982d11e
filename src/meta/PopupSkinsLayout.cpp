/*
 * Creates the skin collection popup's whole object tree in code and returns its component with the
 * references filled in. Build registers shapes and templates first, then makes the panel, the
 * preview and one slot per skin, and adds PopupSkins to the root last. GridOrder decides the
 * sequence of skins, SlotPosition turns an index in it into a place, and BuildSlot makes the parts
 * there. Slots ask for the padlock by name, so its registration has to come before them.
 */
#include "meta/PopupSkinsLayout.h"

#include "common/art/Palette.h"
#include "data/SkinCatalogue.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupSkins.h"
#include "meta/SkinAvatar.h"
#include "meta/SkinPreview.h"
#include "meta/SkinSlot.h"

namespace pw {

using engine::Image;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;

namespace {

Image* Picture(engine::Transform* parent, const char* name, const char* sprite, Vector2 position, Vector2 size,
               engine::Color color = engine::Color::white()) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, Image::Type::Simple);
    image->preserveAspect = true;
    // Decoration only: a tap on a picture goes through to the graphic behind it, such as a slot's
    // background.
    image->raycastTarget = false;
    return image;
}

// A small padlock: a shackle over a gold body with a keyhole.
engine::ShapeArt PadlockArt() {
    using engine::ShapeKind;
    using engine::ShapeLayer;
    engine::ShapeArt art;
    art.size = {0.7f, 0.8f};
    // Layers go from back to front. The shackle spans -0.11 to 0.39 and the body reaches up to
    // 0.08, so the body hides the ring's lower part and leaves an arch.
    ShapeLayer shackle = ShapeLayer::Shape(ShapeKind::Ring, {0.0f, 0.14f}, {0.42f, 0.5f}, Palette::METAL_DARK);
    shackle.thickness = 0.08f;
    art.Add(shackle);
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.15f}, {0.62f, 0.46f}, Palette::GOLD_DARK, 0.08f));
    // 0.08 smaller than the dark plate in both directions, which leaves that plate visible as a
    // rim.
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.14f}, {0.54f, 0.38f}, Palette::GOLD, 0.06f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, -0.1f}, {0.1f, 0.1f}, Palette::GOLD_DARK));
    // Its top at -0.13 overlaps the round hole's bottom at -0.15, so the two join into one
    // keyhole.
    art.Add(ShapeLayer::Shape(ShapeKind::Rect, {0.0f, -0.19f}, {0.05f, 0.12f}, Palette::GOLD_DARK));
    return art;
}

// The skins in the order the grid shows them: the starting skin first, then the catalogue's.
std::vector<CharacterSkin> GridOrder() {
    // Stays empty when no catalogue is loaded, and the popup then gets no slots.
    std::vector<CharacterSkin> order;
    auto catalogue = SkinCatalogue::Loaded();
    if (!catalogue) return order;
    if (const CharacterSkin* first = catalogue->Find(SkinCatalogue::DEFAULT_SKIN)) order.push_back(*first);
    for (const CharacterSkin& skin : catalogue->skins()) {
        // The starting skin was already put in front, so skipping it here keeps it from getting a
        // second slot.
        if (skin.skin != SkinCatalogue::DEFAULT_SKIN) order.push_back(skin);
    }
    return order;
}

}  // namespace

Vector2 PopupSkinsLayout::SlotPosition(int index) {
    // The remainder gives the column and the integer division the row. Index 5 is column 1, row 1:
    // x = -345 + 230 = -115 and y = 230 - 222 = 8.
    return {GRID_FIRST.x + static_cast<float>(index % COLUMNS) * GRID_STEP.x,
            GRID_FIRST.y - static_cast<float>(index / COLUMNS) * GRID_STEP.y};
}

SkinSlot* PopupSkinsLayout::BuildSlot(engine::Transform* grid, const CharacterSkin& skin, Vector2 position) {
    RectTransform* rt = UIFactory::CreateElement("SkinSlot " + skin.skin, grid, {0.5f, 0.5f}, position, SLOT_SIZE);
    engine::Transform* slotRoot = &rt->transform();
    // Created before the background and so drawn behind it. It is 18 units larger each way, so
    // only a 9-unit border shows around the slot.
    Image* frame = UIFactory::AddImage(
        UIFactory::CreateElement("Frame", slotRoot, {0.5f, 0.5f}, {}, FRAME_SIZE)->gameObject(), "Shapes/Panel",
        FRAME_COLOR, Image::Type::Sliced, 160.0f);
    frame->raycastTarget = false;
    RectTransform* face = UIFactory::CreateElement("Background", slotRoot, {0.5f, 0.5f}, {}, SLOT_SIZE);
    Image* background = UIFactory::AddImage(face->gameObject(), "Shapes/Panel", SLOT_COLOR, Image::Type::Sliced, 160.0f);
    // The one graphic built here that takes touches, which makes the whole face of the slot
    // pressable.
    background->raycastTarget = true;
    auto* press = rt->gameObject().AddComponent<engine::Button>();
    press->targetGraphic = background;
    Image* avatar = Picture(slotRoot, "Avatar", "", AVATAR_POSITION, {AVATAR_SIZE, AVATAR_SIZE});
    SkinAvatar::Apply(avatar, &skin);
    Image* lock = Picture(slotRoot, "Lock", PADLOCK, LOCK_POSITION, {LOCK_SIZE, LOCK_SIZE});
    Image* worn = Picture(slotRoot, "Worn", "Shapes/Circle", WORN_POSITION, {WORN_SIZE, WORN_SIZE}, Palette::UI_GREEN);
    // A child of the green disc, so switching the disc's object on or off takes the tick with it.
    Picture(&worn->transform(), "Tick", "Shapes/Check", {0.0f, 0.0f}, {WORN_SIZE * 0.6f, WORN_SIZE * 0.6f},
            Palette::UI_TEXT_LIGHT);
    // An empty element that only marks the place and size for the slot's button.
    RectTransform* buttonPos = UIFactory::CreateElement("ButtonPos", slotRoot, {0.5f, 0.5f}, BUTTON_POSITION, BUTTON_SIZE);

    auto* slot = rt->gameObject().AddComponent<SkinSlot>();
    slot->skin = skin;
    slot->buttonPos = buttonPos;
    slot->avatar = avatar;
    slot->frameCurrent = &frame->gameObject();
    slot->lockIcon = &lock->gameObject();
    slot->selectedStatus = &worn->gameObject();
    slot->defaultBackground = background->sprite;
    // Both states share one sprite, so a selected slot differs in its background by colour alone.
    slot->selectedBackground = background->sprite;
    slot->defaultColor = SLOT_COLOR;
    slot->selectedColor = SLOT_WORN_COLOR;
    slot->_buttonBackground = background;
    frame->gameObject().SetActive(false);
    return slot;
}

PopupSkins* PopupSkinsLayout::Build(engine::Transform* canvas) {
    SkinSlot::RegisterTemplates();
    SkinAvatar::Register();
    // Registered only if the name is still free, so building the popup again does not register it
    // twice.
    if (!engine::ShapeLibrary::Find(PADLOCK)) engine::ShapeLibrary::Register(PADLOCK, &PadlockArt);
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupSkins", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);

    Picture(panel, "PreviewGlow", "Shapes/Circle", PREVIEW_POSITION, {PREVIEW_GLOW, PREVIEW_GLOW},
            engine::Color(Palette::SKY.r, Palette::SKY.g, Palette::SKY.b, 0.8f));
    // Added after the glow to stand in front of it: feet at 425 and head at 650, inside the glow's
    // 410 to 660.
    engine::SkeletonAnimation* preview = SkinPreview::Build(panel, PREVIEW_FEET, PREVIEW_HEIGHT);
    engine::Text* name = PopupKit::CreateLabel(panel, "CharacterName", "", PREVIEW_NAME_POSITION, PREVIEW_NAME_SIZE,
                                               PREVIEW_NAME_TEXT, Palette::UI_TEXT, true);

    // Centred on the panel with no offset, so slot positions can be read as panel coordinates.
    RectTransform* grid = UIFactory::CreateElement("Slots", panel, {0.5f, 0.5f}, {}, PANEL_SIZE);
    const std::vector<CharacterSkin> skins = GridOrder();
    for (std::size_t i = 0; i < skins.size(); ++i)
        BuildSlot(&grid->transform(), skins[i], SlotPosition(static_cast<int>(i)));

    engine::Button* close = PopupKit::CreateButton(panel, "BtnClose", CLOSE_POSITION, {CLOSE_SIZE, CLOSE_SIZE},
                                                   Palette::ALARM);
    PopupKit::CreateLabel(&close->transform(), "Label", "X", {0.0f, 4.0f}, {CLOSE_SIZE, CLOSE_SIZE}, 60,
                          Palette::UI_TEXT_LIGHT, true);

    // Hangs on the root, not the panel, so it is not part of MainObj.
    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());
    PopupKit::AddAppearAnimation(root, *frame.layer);

    auto* popup = root.AddComponent<PopupSkins>();
    popup->MainObj = &frame.panel->gameObject();
    popup->GemBox = &box.box->gameObject();
    popup->GemValue = box.value;
    popup->BtnClose = close;
    popup->character = preview;
    popup->characterName = name;
    return popup;
}

}  // namespace pw
