/*
 * Builds the rate popup in code: a framed panel with the question, a row of pressable stars, and
 * the rate and close buttons. Star() makes one star, and Build() collects them in the row's
 * Box5Star before handing that and the buttons to PopupRate.
 */
#include "meta/PopupRateLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/Box5Star.h"
#include "meta/PopupKit.h"
#include "meta/PopupRate.h"
#include "meta/StarRate.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

namespace {

// A grey star that can be pressed; its first child is the gold light.
StarRate* Star(engine::Transform* parent, int index) {
    using L = PopupRateLayout;
    // Centres the row on x 0: with five stars the middle index is 2, so index 0 lands at -300 and
    // index 4 at 300. Stars 136 wide at a step of 150 leave gaps of 14.
    const float x = (static_cast<float>(index) - static_cast<float>(L::STARS - 1) * 0.5f) * L::STAR_SPACING;
    engine::RectTransform* rt =
        UIFactory::CreateElement("Star" + std::to_string(index + 1), parent, {0.5f, 0.5f}, {x, L::STARS_Y},
                                 {L::STAR_SIZE, L::STAR_SIZE});
    Image* dim = UIFactory::AddImage(rt->gameObject(), "Shapes/Star", Palette::UI_GREY, Image::Type::Simple);
    dim->preserveAspect = true;
    rt->gameObject().AddComponent<engine::Button>();
    engine::RectTransform* light = UIFactory::CreateFill("Light", &rt->transform());
    Image* gold = UIFactory::AddImage(light->gameObject(), "Shapes/Star", Palette::GOLD, Image::Type::Simple);
    gold->preserveAspect = true;
    // The gold star covers the grey one completely, so it must let touches through to the button's
    // own image.
    gold->raycastTarget = false;
    return rt->gameObject().AddComponent<StarRate>();
}

}  // namespace

PopupRate* PopupRateLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupRate", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_BLUE);
    engine::Text* question = PopupKit::CreateLabel(panel, "Question", QUESTION, QUESTION_POSITION, QUESTION_SIZE,
                                                   QUESTION_TEXT_SIZE, Palette::UI_TEXT, true);
    question->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;

    // Fills the panel, so the stars' positions still count from the panel's centre.
    engine::RectTransform* row = UIFactory::CreateFill("Box5Star", panel);
    auto* stars = row->gameObject().AddComponent<Box5Star>();
    // Added from left to right, so a star's place in the list matches its place on screen.
    for (int i = 0; i < STARS; ++i) stars->ArrStar.emplace_back(Star(&row->transform(), i));

    auto* popup = root.AddComponent<PopupRate>();
    // Set after the component is added, so code run by AddComponent() itself does not see these
    // references yet.
    popup->MainObj = &frame.panel->gameObject();
    popup->Box5Star = stars;
    popup->BtnRate = PopupKit::CreateTextButton(panel, "BtnRate", RATE, RATE_POSITION, RATE_SIZE, Palette::UI_GREEN,
                                                RATE_TEXT_SIZE);
    popup->BtnClose = PopupKit::CreateCloseButton(*frame.panel);
    return popup;
}

}  // namespace pw
