/*
 * Builds the settings popup as a tree of interface objects and wires its switches and buttons into
 * the returned PopupSetting. A switch is two mirrored faces, both drawn by SwitchFace, with the
 * "on" face lying over the "off" face. The row number ties a switch together: it sets the height,
 * picks the name and becomes the SettingEnum value, so those orders must agree with the calls in
 * Build.
 */
#include "meta/PopupSettingLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupKit.h"
#include "meta/PopupSetting.h"
#include "meta/ToggleSetting.h"

namespace pw {

using engine::Image;
using engine::UIFactory;
using engine::Vector2;

namespace {

using L = PopupSettingLayout;

Image* Shape(engine::Transform* parent, const char* name, const char* sprite, Vector2 position, Vector2 size,
             engine::Color color) {
    engine::RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, Image::Type::Sliced, 100.0f);
    // The knob lies over the toggle and would otherwise take presses meant for it.
    image->raycastTarget = false;
    return image;
}

// Half of the switch: its word on one side, the knob on the other.
void SwitchFace(engine::Transform* face, const char* word, float knobSide) {
    // knobSide is 1 for the "on" face and -1 for "off". The knob goes to x = 62 or -62 and the
    // word to the opposite side at three quarters of that distance, -46.5 or 46.5.
    Shape(face, "Knob", "Shapes/Circle", {L::KNOB_X * knobSide, 0.0f}, {L::KNOB_SIZE, L::KNOB_SIZE},
          engine::Color::white());
    PopupKit::CreateLabel(face, "Label", word, {-L::KNOB_X * knobSide * 0.75f, 0.0f}, L::SWITCH_TEXT_SIZE,
                          L::SWITCH_TEXT_SIZE_PT, Palette::UI_TEXT_LIGHT, true);
}

// The row must be 0 to 2; NAMES has three entries, and another index would read outside it.
ToggleSetting* Switch(engine::Transform* panel, int row) {
    // Rows 0, 1 and 2 land at 250, 80 and -90.
    const float y = L::FIRST_ROW_Y - L::ROW_SPACING * static_cast<float>(row);
    PopupKit::CreateLabel(panel, L::NAMES[row], L::NAMES[row], {L::NAME_X, y}, L::NAME_SIZE, L::NAME_TEXT_SIZE,
                          Palette::UI_TEXT, true)
        ->alignment = engine::TextAnchor::MiddleLeft;

    engine::RectTransform* rt = UIFactory::CreateElement(std::string("Toggle") + L::NAMES[row], panel, {0.5f, 0.5f},
                                                         {L::SWITCH_X, y}, L::SWITCH_SIZE);
    UIFactory::AddImage(rt->gameObject(), "Shapes/Capsule", Palette::UI_GREY, Image::Type::Sliced, 100.0f);
    rt->gameObject().AddComponent<engine::Toggle>();
    // Built before the background, which is drawn over it and so hides it while visible.
    SwitchFace(&rt->transform(), L::OFF, -1.0f);

    // The object's name comes from ToggleSetting's own constant, so builder and switch cannot
    // disagree about it; no reference to the object is passed below.
    engine::RectTransform* background = UIFactory::CreateFill(ToggleSetting::BACKGROUND, &rt->transform());
    UIFactory::AddImage(background->gameObject(), "Shapes/Capsule", engine::Color::white(), Image::Type::Sliced, 100.0f)
        ->raycastTarget = false;
    // The group spans the whole "on" face, so rim, fill, knob and word can be faded as one.
    background->gameObject().AddComponent<engine::CanvasGroup>();
    engine::RectTransform* fill = UIFactory::CreateFill("Fill", &background->transform(), L::SWITCH_RIM);
    UIFactory::AddImage(fill->gameObject(), "Shapes/Capsule", Palette::UI_GREEN, Image::Type::Sliced, 100.0f)
        ->raycastTarget = false;
    SwitchFace(&fill->transform(), L::ON, 1.0f);

    auto* toggle = rt->gameObject().AddComponent<ToggleSetting>();
    // Relies on the enum's values following NAMES; reordering either one would make a switch
    // change a setting other than the one it names.
    toggle->SettingType = static_cast<SettingEnum>(row);
    return toggle;
}

}  // namespace

PopupSetting* PopupSettingLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupSetting", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);

    // CrossScrollAd stays unset, as this layout has no such strip; PopupSetting::Start allows for
    // that.
    auto* popup = root.AddComponent<PopupSetting>();
    popup->MainObj = &frame.panel->gameObject();
    popup->ToggleMusic = Switch(panel, 0);
    popup->ToggleSound = Switch(panel, 1);
    popup->ToggleVibration = Switch(panel, 2);
    popup->BtnRate = PopupKit::CreateTextButton(panel, "BtnRate", RATE, RATE_POSITION, RATE_SIZE, Palette::UI_ORANGE,
                                                RATE_TEXT_SIZE);
    popup->BtnClose = PopupKit::CreateCloseButton(*frame.panel);
    return popup;
}

}  // namespace pw
