/*
 * Assembles the tray from UI objects and wires its components together; the piece buttons
 * themselves come later, when the tray is filled from the registered template. Build works from
 * the outside in: card, clipped view, content row, position bar, then the components that drive
 * them. The two arrows and the scroll view share one scrollbar, so a press on an arrow changes the
 * bar's value and the row follows. The arrows also take the button group, whose change event makes
 * them look at the bar again. The returned Parts holds plain pointers, which do not keep the
 * objects alive.
 */
#include "puzzle/tray/TrayBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "common/art/Palette.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/ScrollButton.h"
#include "puzzle/tray/ScrollElementsContainer.h"

namespace pw {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;

namespace {


constexpr const char* CHEVRON = "Tray/Chevron";
// An arrow has to fit the margin beside the view. The tray is 1060 wide and the view 840, which
// leaves 110 on each side, so 84 leaves 13 free on both sides of the arrow.
constexpr float ARROW_WIDTH = 84.0f;
constexpr float ARROW_HEIGHT = 132.0f;
constexpr float BADGE_SIZE = 58.0f;

// A bold chevron pointing right, white so the image colour is its colour.
std::shared_ptr<engine::Sprite> Chevron() {
    // The points plus half the stroke's thickness reach 0.32 + 0.1 = 0.42 up and down, inside the
    // half height of 0.5. Make the art larger if the stroke grows, or its ends leave the picture.
    engine::ShapeArt art;
    art.size = {0.6f, 1.0f};
    engine::ShapeLayer stroke;
    stroke.kind = engine::ShapeKind::Line;
    stroke.points = {{-0.16f, 0.32f}, {0.16f, 0.0f}, {-0.16f, -0.32f}};
    stroke.thickness = 0.2f;
    stroke.color = Color::white();
    art.Add(stroke);
    auto sprite = engine::Sprite::FromShape(CHEVRON, art);
    // Each arrow built calls this, so the same path is registered once per arrow with an identical
    // picture.
    engine::Sprite::Register(CHEVRON, sprite);
    return sprite;
}

// Runs as the factory behind CreateButton::TEMPLATE and gets a root to dress. Everything made here
// hangs under that root, so each button has its own picture and badge.
void BuildButton(engine::GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta({TrayBuilder::BUTTON_SIZE, TrayBuilder::BUTTON_SIZE});
    Image* face = UIFactory::AddImage(root, "Shapes/Button", Color::white(), Image::Type::Sliced, 140.0f);
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = face;
    auto* create = root.AddComponent<CreateButton>();

    // The picture sits on the face, above the button's lip.
    RectTransform* picture = UIFactory::CreateFill("Icon", &root.transform(), 14.0f);
    // Raised by 6, because the visible face is not centred on the whole button: its lip takes up
    // the bottom. The chevron on an arrow is raised by the same amount.
    picture->SetAnchoredPosition({0.0f, 6.0f});
    Image* icon = UIFactory::AddImage(picture->gameObject(), "", Color::white(), Image::Type::Simple);
    icon->preserveAspect = true;
    icon->raycastTarget = false;  // the press belongs to the button

    // The count in a round badge over the top-right corner, as phone games show
    // what is left; it stands out above the button but not past the row's ends.
    RectTransform* badge = UIFactory::CreateElement("Badge", &root.transform(), {1.0f, 1.0f}, {-26.0f, -16.0f},
                                                    {BADGE_SIZE, BADGE_SIZE});
    // Neither circle takes touches, so a press on the badge still reaches the button under it.
    UIFactory::AddImage(badge->gameObject(), "Shapes/Circle", Palette::ALARM_DARK, Image::Type::Simple)->raycastTarget =
        false;
    // The inset of 4 leaves the darker circle showing as a rim: 58 across outside, 50 inside.
    RectTransform* disc = UIFactory::CreateFill("Disc", &badge->transform(), 4.0f);
    UIFactory::AddImage(disc->gameObject(), "Shapes/Circle", Palette::ALARM, Image::Type::Simple)->raycastTarget = false;
    engine::Text* counter = UIFactory::AddText(disc->gameObject(), "0", 32, Palette::UI_TEXT_LIGHT,
                                               engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    // A count too wide for the disc runs over its sides instead of being wrapped.
    counter->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    counter->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
    counter->shadowOffset = {0.0f, -2.0f};

    // CreateButton reaches its picture and count through these two fields, so a part rebuilt or
    // replaced in this template must be assigned here again.
    create->icon = icon;
    create->counterText = counter;
}

// Makes one step button. x is measured from the tray edge the arrow sits at, so the left arrow
// needs a positive value and the right one a negative value to lie inside the card.
ScrollButton* BuildArrow(engine::Transform* parent, bool towardsEnd, float x) {
    RectTransform* rect = UIFactory::CreateElement(towardsEnd ? "Scroll Right" : "Scroll Left", parent,
                                                   {towardsEnd ? 1.0f : 0.0f, 0.5f}, {x, 4.0f},
                                                   {ARROW_WIDTH, ARROW_HEIGHT});
    Image* face = UIFactory::AddImage(rect->gameObject(), "Shapes/Button", Palette::UI_BLUE, Image::Type::Sliced, 120.0f);
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    // A step that cannot go anywhere fades right back, out of the way.
    button->disabledColor = Color(0.8f, 0.8f, 0.85f, 0.35f);
    RectTransform* mark = UIFactory::CreateElement("Chevron", &rect->transform(), {0.5f, 0.5f}, {0.0f, 6.0f},
                                                   {36.0f, 60.0f});
    auto* chevron = mark->gameObject().AddComponent<Image>();
    chevron->sprite = Chevron();
    chevron->color = Palette::UI_TEXT_LIGHT;
    chevron->raycastTarget = false;
    // There is one chevron picture, pointing right; the left arrow turns it half round instead of
    // having its own.
    if (!towardsEnd) mark->transform().SetLocalRotation(180.0f);
    auto* scroll = rect->gameObject().AddComponent<ScrollButton>();
    // UP raises the bar's value and DOWN lowers it. The bar runs left to right, so UP has to be
    // the right arrow; changing the bar's direction would make both arrows step the wrong way.
    scroll->direction =
        towardsEnd ? ScrollButton::ScrollButtonDirection::UP : ScrollButton::ScrollButtonDirection::DOWN;
    // This is the time for the whole bar, and a step takes its share: moving the value from 0.25
    // to 0.75 takes 0.6 * 0.5 = 0.3 seconds.
    scroll->scrollTime = TrayBuilder::SCROLL_TIME;
    return scroll;
}

}  // namespace

void TrayBuilder::RegisterTemplates() { engine::Templates::Register(CreateButton::TEMPLATE, &BuildButton); }

TrayBuilder::Parts TrayBuilder::Build(engine::Transform* parent, Vector2 position) {
    Parts parts;
    RectTransform* root = UIFactory::CreateElement("Item Tray", parent, {0.5f, 0.0f}, position, {TRAY_WIDTH, TRAY_HEIGHT});
    parts.root = &root->gameObject();
    // The card is a touch target of its own, so a press that misses a button
    // never falls through to the board behind it.
    UIFactory::AddImage(root->gameObject(), "Shapes/Panel", Palette::UI_PANEL, Image::Type::Sliced, 160.0f);

    // The row's view: exactly BUTTONS_IN_VIEW buttons wide with half a gap at each end.
    const float pitch = BUTTON_SIZE + BUTTON_SPACING;
    // (150 + 18) * 5 = 840. The row needs the same width for five buttons: 5 * 150, four gaps of
    // 18 and two paddings of 9. Size, spacing and padding therefore have to change together, or a
    // button is cut at the view's edge.
    const float viewWidth = pitch * static_cast<float>(BUTTONS_IN_VIEW);
    RectTransform* view = UIFactory::CreateElement("Scroll View", &root->transform(), {0.5f, 0.5f}, {0.0f, 6.0f},
                                                   {viewWidth, VIEW_HEIGHT});
    // Clips the row to the view, so buttons scrolled out do not draw over the arrows.
    view->gameObject().AddComponent<engine::RectMask2D>();
    // Touches between buttons still scroll the row.
    Image* catcher = UIFactory::AddImage(view->gameObject(), "", Color::clear(), Image::Type::Simple);
    catcher->raycastTarget = true;
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    parts.scroll = scroll;

    engine::GameObject* rowObject = engine::GameObject::Create("Content", &view->transform());
    auto* row = rowObject->AddComponent<RectTransform>();
    // Stretched over the view, so its size delta says how much wider it is.
    row->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    row->SetSizeDelta({0.0f, 0.0f});
    row->SetPivot({0.5f, 0.5f});
    row->SetAnchoredPosition({0.0f, 0.0f});
    auto* layout = rowObject->AddComponent<engine::LayoutGroup>();
    layout->axis = engine::LayoutGroup::Axis::Horizontal;
    layout->spacing = BUTTON_SPACING;
    // Half a gap at each end makes every button take up exactly one pitch of 168, the end ones
    // included.
    layout->paddingLeft = layout->paddingRight = BUTTON_SPACING * 0.5f;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->fitContent = true;
    rowObject->AddComponent<ScrollElementsContainer>();
    scroll->content = row;
    scroll->viewport = view;

    // Where the row is: a slim bar under it, for showing only.
    RectTransform* bar = UIFactory::CreateElement("Scrollbar", &root->transform(), {0.5f, 0.0f}, {0.0f, 16.0f},
                                                  {viewWidth * 0.5f, 8.0f});
    Image* track = UIFactory::AddImage(bar->gameObject(), "Shapes/Capsule", Color(0.0f, 0.0f, 0.0f, 0.1f),
                                       Image::Type::Sliced, 16.0f);
    // Track and thumb both ignore touches, so the bar cannot be dragged; its value changes through
    // the scroll view and the arrows.
    track->raycastTarget = false;
    auto* scrollbar = bar->gameObject().AddComponent<engine::Scrollbar>();
    scrollbar->direction = engine::Scrollbar::Direction::LeftToRight;
    RectTransform* area = UIFactory::CreateFill("Sliding Area", &bar->transform());
    RectTransform* handle = UIFactory::CreateFill("Handle", &area->transform());
    Image* thumb = UIFactory::AddImage(handle->gameObject(), "Shapes/Capsule", Palette::UI_BLUE.WithAlpha(0.55f),
                                       Image::Type::Sliced, 16.0f);
    thumb->raycastTarget = false;
    scrollbar->handleRect = handle;
    scrollbar->targetGraphic = thumb;
    scroll->SetHorizontalScrollbar(scrollbar);
    parts.scrollbar = scrollbar;

    auto* group = root->gameObject().AddComponent<CreateButtonGroup>();
    group->content = row;
    group->scrollRect = scroll;
    parts.group = group;

    // A quarter of the spare width is the middle of one side margin: (1060 - 840) * 0.25 = 55,
    // half of 110.
    const float arrowX = (TRAY_WIDTH - viewWidth) * 0.25f;
    parts.left = BuildArrow(&root->transform(), false, arrowX);
    parts.right = BuildArrow(&root->transform(), true, -arrowX);
    // Both references must be set before the arrows' Start, which adds their listeners to the bar
    // and the group once. An arrow given them later would miss the change events.
    for (ScrollButton* arrow : {parts.left, parts.right}) {
        arrow->scrollbar = scrollbar;
        arrow->scrollElementsContainer = group;
    }

    auto* tray = root->gameObject().AddComponent<ItemTray>();
    tray->group = group;
    tray->scrollButtons = {parts.left, parts.right};
    parts.tray = tray;
    return parts;
}

}  // namespace pw
