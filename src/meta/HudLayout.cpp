/*
 * Creates the HUD's widgets in code and hands them to the controller that drives them. Build
 * registers the flying key's template, makes the canvas, adds the corner buttons, the title group
 * with its stage row and the key box, and last puts the controller on the canvas object and fills
 * in its references. The buttons and the title group start inactive, while the key box stays
 * active and is hidden by its canvas group's alpha. The file-local helpers make the parts that
 * repeat: a labelled button, a square picture and a stage mark.
 */
#include "meta/HudLayout.h"

#include <vector>

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/KeyBox.h"
#include "meta/PopupKit.h"
#include "meta/Stages.h"
#include "meta/UIGameController.h"

namespace pw {

using engine::Image;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;

namespace {

// `corner` is the anchor and `fromCorner` the offset from it, so a button keeps its distance from
// its corner whatever the screen's shape. The settings button, 150 wide with its centre 110 from
// the left edge, covers 35 to 185.
engine::Button* CornerButton(engine::Transform* parent, const char* name, Vector2 corner, Vector2 fromCorner,
                             Vector2 size, const char* label, int textSize, engine::Color color) {
    engine::Button* button = UIFactory::CreateButton(parent, "", corner, fromCorner, size, color);
    button->gameObject().SetName(name);
    engine::Text* text = PopupKit::CreateLabel(&button->transform(), "Label", label, {0.0f, 0.0f}, size, textSize,
                                               Palette::UI_TEXT_LIGHT, true);
    // The label is as large as the button, so it is left out of hit tests and the press goes to
    // the button's own graphic.
    text->raycastTarget = false;
    text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    button->gameObject().SetActive(false);
    return button;
}

Image* Picture(engine::Transform* parent, const char* name, const char* shape, Vector2 position, float size,
               engine::Color color) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, {size, size});
    Image* art = UIFactory::AddImage(rt->gameObject(), shape, color, Image::Type::Simple);
    // The box is square but a shape need not be, so its proportions are kept instead of being
    // stretched to fit.
    art->preserveAspect = true;
    art->raycastTarget = false;
    return art;
}

engine::GameObject* StageMark(engine::Transform& parent, int index, int count) {
    using L = HudLayout;
    // Centres the row on its parent for any count. Three marks sit at -86, 0 and 86, two at -43
    // and 43.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * L::STAGE_SPACING;
    // The empty socket stays; the mark over it scales in when the board is passed.
    Picture(&parent, "Socket", "Shapes/Circle", {x, 0.0f}, L::STAGE_SIZE, engine::Color(0.0f, 0.0f, 0.0f, 0.22f));
    // Only the star is returned, so whoever scales the mark leaves the socket alone.
    return &Picture(&parent, "Stage", "Shapes/Star", {x, 0.0f}, L::STAGE_SIZE, Palette::GOLD)->gameObject();
}

}  // namespace

void HudLayout::RegisterTemplates() {
    // KeyBox looks this template up by name and, when it is not registered, shows a new key
    // without a flight.
    if (engine::Templates::Exists(ICON_KEY)) return;
    engine::Templates::Register(ICON_KEY, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetSizeDelta({KEY_SIZE, KEY_SIZE});
        Image* key = UIFactory::AddImage(root, "Shapes/Key", Palette::GOLD, Image::Type::Simple);
        key->preserveAspect = true;
        key->raycastTarget = false;
    });
}

UIGameController* HudLayout::Build(engine::Transform* parent) {
    RegisterTemplates();
    engine::Canvas* canvas = UIFactory::CreateCanvas("UIGame", CANVAS_ORDER, parent);
    engine::Transform* root = &canvas->transform();
    const Vector2 topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f}, top{0.5f, 1.0f};

    engine::Button* setting = CornerButton(root, "BtnSetting", topLeft, SETTING_FROM_CORNER, CORNER_BUTTON_SIZE,
                                           SETTING_GLYPH, CORNER_GLYPH_SIZE, Palette::UI_BLUE);
    engine::Button* debug = CornerButton(root, "BtnDebug", topLeft, DEBUG_FROM_CORNER, DEBUG_SIZE, DEBUG_LABEL,
                                         DEBUG_TEXT_SIZE, Palette::ALARM);
    engine::Button* home = CornerButton(root, "BtnHome", topRight, HOME_FROM_CORNER, CORNER_BUTTON_SIZE, HOME_GLYPH,
                                        CORNER_GLYPH_SIZE, Palette::UI_ORANGE);
    engine::Button* replay = CornerButton(root, "BtnReplay", topRight, REPLAY_FROM_CORNER, CORNER_BUTTON_SIZE,
                                          REPLAY_GLYPH, CORNER_GLYPH_SIZE, Palette::UI_GREEN);

    // Title and stage row share this group, so one SetActive shows or hides both. The group's
    // centre is 105 below the top edge and the row's is 95 lower, at 200, which leaves the key box
    // at 330 clear of both.
    RectTransform* group = UIFactory::CreateElement("LevelGroup", root, top, TITLE_FROM_TOP, TITLE_SIZE);
    engine::Text* title = PopupKit::CreateLabel(&group->transform(), "LevelTitle", "", {0.0f, 0.0f}, TITLE_SIZE,
                                                TITLE_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    title->raycastTarget = false;
    title->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
    RectTransform* row = UIFactory::CreateElement("Stages", &group->transform(), {0.5f, 0.5f},
                                                  {0.0f, -STAGES_BELOW_TITLE}, {TITLE_SIZE.x, STAGE_SIZE});
    auto* stages = row->gameObject().AddComponent<Stages>();
    // The row is given a function for making marks, because the number of stages is an argument of
    // StageMark and is not known here.
    stages->makeMark = &StageMark;
    group->gameObject().SetActive(false);

    RectTransform* boxRect = UIFactory::CreateElement("KeyBox", root, top, KEY_BOX_FROM_TOP, KEY_BOX_SIZE);
    Image* plate = UIFactory::AddImage(boxRect->gameObject(), "Shapes/Capsule", engine::Color(0.0f, 0.0f, 0.0f, 0.3f),
                                       Image::Type::Simple);
    plate->raycastTarget = false;
    // Added before KeyBox, whose Awake looks the group up once on its own object and keeps the
    // result.
    auto* fade = boxRect->gameObject().AddComponent<engine::CanvasGroup>();
    fade->alpha = 0.0f;
    fade->blocksRaycasts = false;
    std::vector<engine::Ref<engine::GameObject>> keys;
    for (int i = 0; i < 3; ++i) {
        // Gives x = -115, 0 and 115. The icons are 92 wide, so the row spans 322 of the box's 380.
        const Vector2 at{(static_cast<float>(i) - 1.0f) * KEY_SPACING, 0.0f};
        // The dark slot is a separate picture under the gold key and stays visible when the key is
        // inactive or scaled to 0.
        Picture(&boxRect->transform(), "Slot", "Shapes/Key", at, KEY_SIZE, engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
        keys.emplace_back(&Picture(&boxRect->transform(), "Key", "Shapes/Key", at, KEY_SIZE, Palette::GOLD)->gameObject());
    }
    auto* box = boxRect->gameObject().AddComponent<KeyBox>();
    box->keys = std::move(keys);
    box->keyPrefab = ICON_KEY;
    // The flying icon hangs from the canvas and not from the box, so the box's canvas group does
    // not fade it along with the row.
    box->flightLayer = &canvas->gameObject();
    // Called once `keys` is filled, since a Reset made from Awake before that has no icons to put
    // back to full scale.
    box->Reset();

    auto* hud = canvas->gameObject().AddComponent<UIGameController>();
    hud->BtnSetting = setting;
    hud->BtnDebug = debug;
    hud->BtnHome = home;
    hud->BtnReplay = replay;
    hud->levelGroup = &group->gameObject();
    hud->LevelTitle = title;
    hud->keyBox = box;
    hud->keyPrefab = ICON_KEY;
    return hud;
}

}  // namespace pw
