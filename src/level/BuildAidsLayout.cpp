/*
 * Creates the controls of the building aids under a canvas and hands back pointers to them, all
 * hidden. It attaches no click actions: BuildAids::Start does that, and BuildAids::Refresh later
 * decides what is shown.
 */
#include "level/BuildAidsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace pw {

using engine::UIFactory;
using engine::Vector2;

// Plain text with no link to the key handling, so a key changed in BuildAids::HandleKeys must be
// changed here by hand.
const char* const BuildAidsLayout::HELP_TEXT =
    "Keys and mouse\n"
    "\n"
    "Ctrl+Z  undo the last placement\n"
    "Ctrl+Y or Ctrl+Shift+Z  redo\n"
    "Space  Go\n"
    "R  restart the board\n"
    "Tab  step through the tray\n"
    "Mouse wheel  zoom in and out\n"
    "P  pause or resume a run\n"
    "1 / 2 / 3  slow, normal, fast run\n"
    "F1 or ?  this help\n"
    "Escape  settings\n"
    "\n"
    "Tap to close";

BuildAidsLayout::Parts BuildAidsLayout::Build(engine::Transform* canvas) {
    const Vector2 bottom{0.5f, 0.0f};
    Parts parts;
    // All buttons share the row's height and differ in x, which is the button's centre. Undo at
    // -440 and 150 wide ends at -365; Redo at -280 starts at -355, leaving a gap of 10.
    auto button = [&](const char* label, float x, Vector2 size, engine::Color color) {
        engine::Button* b = UIFactory::CreateButton(canvas, label, bottom, {x, ROW_Y}, size, color);
        b->gameObject().SetActive(false);
        return b;
    };
    parts.undo = button("Undo", UNDO_X, SMALL_SIZE, BUTTON_COLOR);
    parts.redo = button("Redo", REDO_X, SMALL_SIZE, BUTTON_COLOR);
    parts.clear = button("Clear", CLEAR_X, SMALL_SIZE, BUTTON_COLOR);
    parts.rebuild = button("Rebuild", REBUILD_X, WIDE_SIZE, OFFER_COLOR);
    parts.hint = button("Hint", HINT_X, WIDE_SIZE, OFFER_COLOR);
    parts.help = button("?", HELP_X, HELP_SIZE, BUTTON_COLOR);

    engine::RectTransform* line = UIFactory::CreateElement("Hint Text", canvas, bottom, HINT_TEXT_AT, HINT_TEXT_SIZE);
    parts.hintText = UIFactory::AddText(line->gameObject(), "", HINT_TEXT_SIZE_PT, HINT_TEXT_COLOR);
    line->gameObject().SetActive(false);

    engine::RectTransform* shade = UIFactory::CreateFill("Help Overlay", canvas);
    UIFactory::AddImage(shade->gameObject(), "", SHADE_COLOR);
    // BuildAids::Start looks for this button on the overlay object itself to make a tap close it.
    shade->gameObject().AddComponent<engine::Button>();
    engine::RectTransform* panel =
        UIFactory::CreateElement("Help Panel", &shade->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, HELP_PANEL_SIZE);
    UIFactory::AddImage(panel->gameObject(), "", PANEL_COLOR);
    // The inset of 40 on each side leaves 820 by 920 of the 900 by 1000 panel for the text.
    engine::RectTransform* text = UIFactory::CreateFill("Help Text", &panel->transform(), 40.0f);
    UIFactory::AddText(text->gameObject(), HELP_TEXT, HELP_TEXT_SIZE, TEXT_COLOR);
    parts.helpOverlay = &shade->gameObject();
    parts.helpOverlay->SetActive(false);
    return parts;
}

}  // namespace pw
