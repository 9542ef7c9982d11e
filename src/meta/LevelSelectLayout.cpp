/*
 * Builds the level select's widgets and connects them to a LevelSelect controller. Build runs once
 * for the fixed parts: the opening button, the framed panel, the empty grid, and the close and
 * page controls. BuildCell is called by the controller for each entry of the page being shown, and
 * the cell's click leads back to that controller's Replay. Positions inside the panel are measured
 * from its centre.
 */
#include "meta/LevelSelectLayout.h"

#include <string>

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/LevelSelect.h"
#include "meta/PopupKit.h"

namespace pw {

using engine::Image;
using engine::UIFactory;
using engine::Vector2;

namespace {

// The label fills the whole button and is therefore taken out of hit tests, leaving presses to the
// button.
engine::Button* Labelled(engine::Transform* parent, const char* name, const std::string& label, Vector2 position,
                         Vector2 size, int textSize, engine::Color color) {
    engine::Button* button = PopupKit::CreateButton(parent, name, position, size, color);
    PopupKit::CreateLabel(&button->transform(), "Label", label, {0.0f, 0.0f}, size, textSize, Palette::UI_TEXT_LIGHT,
                          true)
        ->raycastTarget = false;
    return button;
}

}  // namespace

LevelSelect* LevelSelectLayout::Build(engine::Transform* canvas) {
    engine::Button* open =
        Labelled(canvas, "BtnLevels", LABEL, BUTTON_POSITION, BUTTON_SIZE, BUTTON_TEXT_SIZE, Palette::UI_BLUE_DARK);
    // Stays hidden until LevelSelect::Start decides through Offered whether it may show.
    open->gameObject().SetActive(false);

    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "LevelSelect", PANEL_SIZE, {0.0f, 0.0f});
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);
    // Holds nothing but cells, because ShowPage destroys every child of it. The close button, page
    // buttons and page text are therefore placed beside it under the panel.
    engine::RectTransform* grid =
        UIFactory::CreateElement("Grid", &frame.panel->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PANEL_SIZE);
    // The offset is given from the panel's top-right corner and turned into one from its centre:
    // 480 - 60 = 420 across and 700 - 60 = 640 up.
    engine::Button* close = Labelled(&frame.panel->transform(), "BtnClose", "X",
                                     {PANEL_SIZE.x * 0.5f + CLOSE_FROM_CORNER.x, PANEL_SIZE.y * 0.5f + CLOSE_FROM_CORNER.y},
                                     CLOSE_SIZE, 56, Palette::UI_ORANGE);
    engine::Button* previous = Labelled(&frame.panel->transform(), "BtnPrevious", "<",
                                        {PAGE_ROW.x - PAGE_BUTTON_X, PAGE_ROW.y}, PAGE_BUTTON_SIZE, 64, Palette::UI_BLUE);
    engine::Button* next = Labelled(&frame.panel->transform(), "BtnNext", ">", {PAGE_ROW.x + PAGE_BUTTON_X, PAGE_ROW.y},
                                    PAGE_BUTTON_SIZE, 64, Palette::UI_BLUE);
    // Empty until ShowPage writes the page number and count.
    engine::Text* page = PopupKit::CreateLabel(&frame.panel->transform(), "Page", "", PAGE_ROW, {300.0f, 100.0f}, 52,
                                               Palette::UI_BLUE_DARK, true);

    // The controller on an object of its own that stays active while the panel and
    // the button come and go.
    auto* select = UIFactory::CreateElement("LevelSelectController", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f})
                       ->gameObject()
                       .AddComponent<LevelSelect>();
    // LevelSelect::Start attaches the click handlers through these references, so they have to be
    // set before it runs; a button missing by then gets no handler.
    select->openButton = open;
    // Open and Close switch the frame's root, not just the inner panel, so whatever the frame
    // holds goes with it.
    select->panel = &frame.root->gameObject();
    select->grid = &grid->gameObject();
    select->closeButton = close;
    select->previousButton = previous;
    select->nextButton = next;
    select->pageText = page;
    return select;
}

void LevelSelectLayout::BuildCell(engine::Transform* grid, int slot, int level, int boards, bool keyTaken,
                                  LevelSelect& owner) {
    // Slots fill left to right, then down. Slot 6 is column 2, row 1; with a step of 220 that
    // gives x = 0.5 * 220 = 110 and y = 420 - 220 = 200.
    const int column = slot % COLUMNS, row = slot / COLUMNS;
    const float step = CELL + CELL_GAP;
    const Vector2 at{(static_cast<float>(column) - static_cast<float>(COLUMNS - 1) * 0.5f) * step,
                     GRID_TOP - static_cast<float>(row) * step};
    // `level` counts from 0 and the player sees it from 1. The cell sits 20 above its grid point,
    // so slot 6 is centred at (110, 220).
    engine::Button* cell =
        Labelled(grid, ("Level " + std::to_string(level + 1)).c_str(), std::to_string(level + 1), {at.x, at.y + 20.0f},
                 {CELL, CELL}, NUMBER_SIZE, Palette::UI_GREEN);
    // Its boards as a row of stars along the bottom, and its key in the top-right corner.
    for (int b = 0; b < boards; ++b) {
        // Stars are 36 apart and centred under the number: three boards give -36, 0 and 36. With 0
        // boards the loop adds none.
        const float x = (static_cast<float>(b) - static_cast<float>(boards - 1) * 0.5f) * (MARK_SIZE + 6.0f);
        engine::RectTransform* mark =
            UIFactory::CreateElement("Stage", &cell->transform(), {0.5f, 0.5f}, {x, -CELL * 0.34f}, {MARK_SIZE, MARK_SIZE});
        UIFactory::AddImage(mark->gameObject(), "Shapes/Star", Palette::GOLD, Image::Type::Simple)->raycastTarget = false;
    }
    engine::RectTransform* key = UIFactory::CreateElement("Key", &cell->transform(), {0.5f, 0.5f},
                                                          {CELL * 0.32f, CELL * 0.32f}, {KEY_SIZE, KEY_SIZE});
    // A missed key is drawn as a dark shape in the same place, so every cell shows whether there
    // is still one to fetch.
    Image* art = UIFactory::AddImage(key->gameObject(), "Shapes/Key",
                                     keyTaken ? Palette::GOLD : engine::Color(0.0f, 0.0f, 0.0f, 0.22f), Image::Type::Simple);
    art->preserveAspect = true;
    art->raycastTarget = false;
    key->gameObject().SetName(keyTaken ? "Key taken" : "Key missed");
    engine::Ref<LevelSelect> self(&owner);
    // The level is captured by value, as the cell outlives this call. Replay may close the panel
    // from inside this click, which only deactivates it; the cells are destroyed at the next
    // ShowPage.
    cell->onClick.Add([self, level] {
        if (LevelSelect* s = self.Get()) s->Replay(level);
    });
}

}  // namespace pw
