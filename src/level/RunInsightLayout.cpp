/*
 * Builds the run display once under the level's canvas: a holder filling it carries the speed row,
 * the failure band and the break marker, each switched off as soon as it is made. The finished
 * parts are then handed to a controller on the same holder, which shows them when the run calls
 * for it. Nothing is kept here between calls, so each call to Build makes another full set.
 */
#include "level/RunInsightLayout.h"

#include <array>
#include <string>

#include "common/art/StressPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/RunInsight.h"

namespace pw {

using engine::Image;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;

namespace {

// The label sits centred on its parent by its middle anchor and zero offset. It takes no touches,
// so it never stands between a finger and what lies beneath it.
engine::Text* Label(engine::Transform* parent, const std::string& text, Vector2 size, int fontSize) {
    RectTransform* rt = UIFactory::CreateElement("Label", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    engine::Text* label = UIFactory::AddText(rt->gameObject(), text, fontSize, RunInsightLayout::TEXT_LIGHT,
                                             engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    label->raycastTarget = false;
    return label;
}

}  // namespace

RunInsight* RunInsightLayout::Build(engine::Transform* canvas) {
    // Offsets from this anchor run downwards as negative y, so -470 puts the speed row 470 units
    // below the top edge.
    const Vector2 top{0.5f, 1.0f};
    RectTransform* holder = UIFactory::CreateFill("Run Insight", canvas);

    // The speed row: one button per speed, in RunSpeed order, centred.
    RectTransform* row = UIFactory::CreateElement("Speed", &holder->transform(), top, SPEED_ROW_FROM_TOP,
                                                  {SPEED_SPACING * 4.0f, SPEED_BUTTON_SIZE.y});
    // The count 4 is repeated in the row's width, the loop and the controller's array; a new speed
    // has to change them all.
    std::array<engine::Ref<engine::Button>, 4> buttons;
    for (int i = 0; i < 4; ++i) {
        const auto speed = static_cast<RunSpeed>(i);
        // Subtracting 1.5 centres four buttons on the row: x is -255, -85, 85 and 255, leaving 20
        // units between buttons 150 wide.
        const float x = (static_cast<float>(i) - 1.5f) * SPEED_SPACING;
        engine::Button* button =
            UIFactory::CreateButton(&row->transform(), "", {0.5f, 0.5f}, {x, 0.0f}, SPEED_BUTTON_SIZE, SPEED_COLOR);
        button->gameObject().SetName(std::string("Speed ") + SimulationSpeed::Label(speed));
        Label(&button->transform(), SimulationSpeed::Label(speed), SPEED_BUTTON_SIZE, SPEED_TEXT_SIZE);
        // The index is the RunSpeed value itself, so the enum's order decides which button stands
        // for which speed.
        buttons[static_cast<std::size_t>(i)] = button;
    }
    row->gameObject().SetActive(false);

    // The lost board's line on a dark band.
    RectTransform* band = UIFactory::CreateElement("Failure", &holder->transform(), top, FAILURE_FROM_TOP, FAILURE_SIZE);
    Image* back = UIFactory::AddImage(band->gameObject(), "Shapes/RoundedRect", FAILURE_BACK);
    back->raycastTarget = false;
    engine::Text* failure = Label(&band->transform(), "", FAILURE_SIZE, FAILURE_TEXT_SIZE);
    band->gameObject().SetActive(false);

    // The marker: a dark ring round the hinge with a light core, its load under it.
    RectTransform* marker =
        UIFactory::CreateElement("First Break", &holder->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {MARKER_SIZE, MARKER_SIZE});
    Image* ring = UIFactory::AddImage(marker->gameObject(), "Shapes/Circle", StressPalette::MARKER, Image::Type::Simple);
    ring->raycastTarget = false;
    // The core covers the middle 49.5 of the ring's 90 units, so about 20 units of the dark circle
    // stay visible all round.
    RectTransform* core = UIFactory::CreateElement("Core", &marker->transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {MARKER_SIZE * 0.55f, MARKER_SIZE * 0.55f});
    UIFactory::AddImage(core->gameObject(), "Shapes/Circle", TEXT_LIGHT, Image::Type::Simple)->raycastTarget = false;
    RectTransform* tag = UIFactory::CreateElement("Load", &marker->transform(), {0.5f, 0.5f}, {0.0f, -MARKER_LABEL_BELOW},
                                                  MARKER_LABEL_SIZE);
    UIFactory::AddImage(tag->gameObject(), "Shapes/RoundedRect", FAILURE_BACK)->raycastTarget = false;
    engine::Text* load = Label(&tag->transform(), "", MARKER_LABEL_SIZE, MARKER_TEXT_SIZE);
    marker->gameObject().SetActive(false);

    // The controller sits on the holder, which stays active, not on a part that gets hidden. Its
    // references are filled only after AddComponent returns, so code run during that call would
    // find them empty.
    auto* insight = holder->gameObject().AddComponent<RunInsight>();
    insight->speedButtons = buttons;
    insight->speedPanel = &row->gameObject();
    insight->failurePanel = &band->gameObject();
    insight->failureText = failure;
    insight->breakMarker = &marker->gameObject();
    insight->breakLabel = load;
    return insight;
}

}  // namespace pw
