/*
 * Builds the debug panel from PopupKit parts and hands its controls to the PopupDebug component on
 * the root. Every row takes its height from RowY, so captions and buttons of one row stay level.
 * Build only creates and assigns; PopupDebug::Start connects the presses, so a button left
 * unassigned here would have no action.
 */
#include "meta/PopupDebugLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupDebug.h"
#include "meta/PopupKit.h"

namespace pw {

using engine::Button;
using engine::UIFactory;
using L = PopupDebugLayout;

namespace {

// Rows count down from the top: 0 to 3 lie at 270, 80, -110 and -300.
float RowY(int row) { return L::FIRST_ROW_Y - L::ROW_SPACING * static_cast<float>(row); }

// The box is 200 wide around x = -300, so left alignment starts all captions at -400, whatever
// their length.
void Caption(engine::Transform* panel, int row, const char* text) {
    PopupKit::CreateLabel(panel, "Caption", text, {L::CAPTION_X, RowY(row)}, L::CAPTION_SIZE, L::CAPTION_TEXT_SIZE,
                          Palette::UI_TEXT, true)
        ->alignment = engine::TextAnchor::MiddleLeft;
}

// One of a row's two buttons. At 230 wide, the left one covers x from -95 to 135 and the right one
// from 155 to 385, which leaves 20 between them.
Button* Pair(engine::Transform* panel, int row, bool right, const char* name, const char* label, engine::Color color) {
    return PopupKit::CreateTextButton(panel, name, label, {right ? L::RIGHT_X : L::LEFT_X, RowY(row)}, L::BUTTON_SIZE,
                                      color, L::BUTTON_TEXT_SIZE);
}

}  // namespace

PopupDebug* PopupDebugLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupDebug", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::METAL_DARK);
    auto* popup = root.AddComponent<PopupDebug>();
    // The panel is the popup's MainObj, not the root that carries the component.
    popup->MainObj = &frame.panel->gameObject();

    // The level row has its own widths: "-" from -170 to -70, the number from -65 to 65, "+" from
    // 70 to 170 and GO from 195 to 385, which ends level with the right-hand buttons below.
    Caption(panel, 0, "Level");
    popup->BtnLevelDown = PopupKit::CreateTextButton(panel, "BtnLevelDown", "-", {STEP_DOWN_X, RowY(0)}, STEP_SIZE,
                                                     Palette::UI_BLUE, BUTTON_TEXT_SIZE);
    engine::RectTransform* field = UIFactory::CreateElement("InputLevel", panel, {0.5f, 0.5f}, {INPUT_X, RowY(0)},
                                                            INPUT_SIZE);
    // The field only displays the number, so its picture takes no touches.
    UIFactory::AddImage(field->gameObject(), "Shapes/RoundedRect", engine::Color::white(), engine::Image::Type::Sliced,
                        100.0f)
        ->raycastTarget = false;
    // The "1" is just a start value; PopupDebug::Show writes the level over it before the panel
    // opens.
    popup->InputLevel = PopupKit::CreateLabel(&field->transform(), "Text", "1", {0.0f, 0.0f}, INPUT_SIZE,
                                              BUTTON_TEXT_SIZE, Palette::UI_TEXT, true);
    popup->BtnLevelUp = PopupKit::CreateTextButton(panel, "BtnLevelUp", "+", {STEP_UP_X, RowY(0)}, STEP_SIZE,
                                                   Palette::UI_BLUE, BUTTON_TEXT_SIZE);
    popup->BtnGoto = PopupKit::CreateTextButton(panel, "BtnGoto", "GO", {GOTO_X, RowY(0)}, GOTO_SIZE,
                                                Palette::UI_GREEN, BUTTON_TEXT_SIZE);

    Caption(panel, 1, "Keys");
    popup->BtnSubKey = Pair(panel, 1, false, "BtnSubKey", "-1", Palette::UI_ORANGE);
    popup->BtnAddKey = Pair(panel, 1, true, "BtnAddKey", "+1", Palette::UI_GREEN);
    Caption(panel, 2, "Gems");
    // The amounts on both gem labels are written by hand and must be changed together with
    // PopupDebug::GEM_STEP.
    popup->BtnDiffGem = Pair(panel, 2, false, "BtnDiffGem", "-1000", Palette::UI_ORANGE);
    popup->BtnAddGem = Pair(panel, 2, true, "BtnAddGem", "+1000", Palette::UI_GREEN);
    Caption(panel, 3, "Stage");
    popup->BtnPrevStage = Pair(panel, 3, false, "BtnPrevStage", "< Prev", Palette::UI_BLUE);
    popup->BtnNextStage = Pair(panel, 3, true, "BtnNextStage", "Next >", Palette::UI_BLUE);
    popup->BtnClose = PopupKit::CreateCloseButton(*frame.panel);
    return popup;
}

}  // namespace pw
