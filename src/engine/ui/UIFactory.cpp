/*
 * Builds ready-made interface objects in code: each method creates the game objects, places their
 * rectangles, adds the components and connects the references between them. The larger controls
 * are assembled from CreateElement, for a piece of fixed size at one anchor point, and CreateFill,
 * for a piece that stretches with its parent. Controls find their moving parts through the
 * references set here, so a new part must be both parented correctly and assigned.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/DefaultColors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UIFactory::CreateElement(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                        Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the full size, so the element doesn't
    // stretch when its parent is resized.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UIFactory::CreateFill(const std::string& name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    // On stretched anchors the size delta is added to the parent's size, so an inset of 8 takes 16
    // off each axis: a parent 200 by 100 gives 184 by 84.
    rt->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rt;
}

Image* UIFactory::AddImage(GameObject& go, const std::string& spritePath, Color color, Image::Type type,
                           float slicedScale) {
    auto* img = go.AddComponent<Image>();
    // With an empty path the sprite is left as the component has it, and only the colour and
    // drawing settings apply.
    if (!spritePath.empty()) img->sprite = Sprite::Load(spritePath);
    img->color = color;
    img->type = type;
    img->slicedScale = slicedScale;
    return img;
}

Text* UIFactory::AddText(GameObject& go, const std::string& text, int fontSize, Color color, TextAnchor alignment,
                         FontFace face) {
    auto* t = go.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->fontStyle = face;
    t->raycastTarget = false;  // labels never stop a touch meant for their control
    return t;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& label, Vector2 anchor, Vector2 position,
                                Vector2 size, Color color) {
    RectTransform* rt = CreateElement(label.empty() ? "Button" : "Button " + label, parent, anchor, position, size);
    AddImage(rt->gameObject(), "Shapes/Button", color, Image::Type::Sliced, 150.0f);
    auto* button = rt->gameObject().AddComponent<Button>();
    if (!label.empty()) {
        RectTransform* l = CreateFill("Label", &rt->transform(), 8.0f);
        // The font follows the button's height and drops the fraction: a button 120 tall gets 50
        // from 50.4.
        Text* t = AddText(l->gameObject(), label, static_cast<int>(size.y * 0.42f), DefaultColors::UI_TEXT_LIGHT,
                          TextAnchor::MiddleCenter, FontFace::Bold);
        t->shadowColor = Color(0, 0, 0, 0.25f);
        t->shadowOffset = {0.0f, -3.0f};
        // Keeps a long label on one line; it runs past the inset instead of wrapping.
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    }
    return button;
}

Toggle* UIFactory::CreateToggle(Transform* parent, const std::string& label, Vector2 anchor, Vector2 position,
                                bool isOn) {
    RectTransform* rt = CreateElement("Toggle " + label, parent, anchor, position, {420.0f, 96.0f});
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    // Box and label both hang from the middle of the left edge. With centred pivots the box spans
    // 4 to 92 and the label 110 to 410 of the 420 wide row.
    RectTransform* box = CreateElement("Box", &rt->transform(), {0.0f, 0.5f}, {48.0f, 0.0f}, {88.0f, 88.0f});
    Image* boxImage = AddImage(box->gameObject(), "Shapes/Button", DefaultColors::UI_BLUE, Image::Type::Sliced, 120.0f);
    RectTransform* check = CreateFill("Checkmark", &box->transform(), 16.0f);
    Image* checkImage = AddImage(check->gameObject(), "Shapes/Check", Color::white(), Image::Type::Simple);
    checkImage->raycastTarget = false;
    RectTransform* l = CreateElement("Label", &rt->transform(), {0.0f, 0.5f}, {260.0f, 0.0f}, {300.0f, 96.0f});
    AddText(l->gameObject(), label, 44, DefaultColors::UI_TEXT, TextAnchor::MiddleLeft, FontFace::Bold);
    // The root has no graphic of its own for Selectable to find, so the box is named as the one
    // that takes the state colours. The check mark is a separate reference, which Toggle switches
    // on and off.
    toggle->targetGraphic = boxImage;
    toggle->graphic = checkImage;
    // Sets the starting state without raising an event; the mark itself follows at the toggle's
    // next LateUpdate.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

UIFactory::ScrollView UIFactory::CreateScrollView(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                                  bool horizontal) {
    ScrollView v;
    RectTransform* root = CreateElement("Scroll View", parent, anchor, position, size);
    AddImage(root->gameObject(), "Shapes/Panel", DefaultColors::UI_PANEL, Image::Type::Sliced, 160.0f);
    v.scroll = root->gameObject().AddComponent<ScrollRect>();
    v.scroll->horizontal = horizontal;
    // The view scrolls along one axis only, and the same flag picks the bar's side, the content's
    // anchors and the layout direction below.
    v.scroll->vertical = !horizontal;
    float barSpace = 36.0f;
    v.viewport = CreateFill("Viewport", &root->transform(), 16.0f);
    // Replaces the even inset from CreateFill to leave a strip for the bar. A vertical view 400
    // wide gets a viewport of 400 - 68 = 332.
    v.viewport->SetSizeDelta(horizontal ? Vector2{-32.0f, -32.0f - barSpace} : Vector2{-32.0f - barSpace, -32.0f});
    // The shift by half the strip puts all of the spare room on the bar's side: with a centred
    // pivot, that view keeps 16 free on the left and 52 on the right.
    v.viewport->SetAnchoredPosition(horizontal ? Vector2{0.0f, barSpace * 0.5f} : Vector2{-barSpace * 0.5f, 0.0f});
    v.viewport->gameObject().AddComponent<RectMask2D>();
    // The viewport takes the touches that start between items, so they still scroll.
    Image* catcher = AddImage(v.viewport->gameObject(), "", Color::clear(), Image::Type::Simple);
    catcher->raycastTarget = true;
    GameObject* content = GameObject::Create("Content", &v.viewport->transform());
    v.content = content->AddComponent<RectTransform>();
    if (horizontal) {
        // Pinned to the left edge and as tall as the viewport. With the pivot on that edge, a
        // change of width extends the content to the right and leaves its start in place.
        v.content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        v.content->SetPivot({0.0f, 0.5f});
        v.content->SetSizeDelta({0.0f, 0.0f});
    } else {
        // The same for a vertical list: as wide as the viewport, pinned to its top, and growing
        // downwards.
        v.content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        v.content->SetPivot({0.5f, 1.0f});
        v.content->SetSizeDelta({0.0f, 0.0f});
    }
    v.content->SetAnchoredPosition({0.0f, 0.0f});
    v.layout = content->AddComponent<LayoutGroup>();
    v.layout->axis = horizontal ? LayoutGroup::Axis::Horizontal : LayoutGroup::Axis::Vertical;
    v.layout->spacing = 20.0f;
    v.layout->paddingLeft = v.layout->paddingRight = v.layout->paddingTop = v.layout->paddingBottom = 12.0f;
    v.layout->childAlignment = horizontal ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter;
    v.layout->fitContent = true;
    v.scroll->content = v.content;
    v.scroll->viewport = v.viewport;

    // The bar lies in the strip left free by the viewport: 18 thick and centred 26 from the edge,
    // it covers 17 to 35 of the 52 units. It is 48 shorter than the view, which leaves 24 at
    // either end.
    RectTransform* bar = horizontal ? CreateElement("Scrollbar", &root->transform(), {0.5f, 0.0f}, {0.0f, 26.0f},
                                                    {size.x - 48.0f, 18.0f})
                                    : CreateElement("Scrollbar", &root->transform(), {1.0f, 0.5f}, {-26.0f, 0.0f},
                                                    {18.0f, size.y - 48.0f});
    AddImage(bar->gameObject(), "Shapes/Capsule", Color(0, 0, 0, 0.12f), Image::Type::Sliced, 36.0f);
    v.scrollbar = bar->gameObject().AddComponent<Scrollbar>();
    // These directions match ScrollRect's normalized position, where 0 is the left or the bottom
    // end. A reversed direction would move the handle against the content.
    v.scrollbar->direction = horizontal ? Scrollbar::Direction::LeftToRight : Scrollbar::Direction::BottomToTop;
    RectTransform* area = CreateFill("Sliding Area", &bar->transform());
    // The handle needs this parent: Scrollbar measures the pointer in the parent's rectangle and
    // sets the handle's anchors as fractions of it.
    RectTransform* handle = CreateFill("Handle", &area->transform());
    Image* handleImage = AddImage(handle->gameObject(), "Shapes/Capsule", DefaultColors::UI_BLUE, Image::Type::Sliced, 36.0f);
    v.scrollbar->handleRect = handle;
    // Named explicitly because Selectable would otherwise pick the image on its own object, and
    // the track would change colour instead of the handle.
    v.scrollbar->targetGraphic = handleImage;
    v.scroll->SetHorizontalScrollbar(horizontal ? v.scrollbar : nullptr);
    v.scroll->SetVerticalScrollbar(horizontal ? nullptr : v.scrollbar);
    return v;
}

Slider* UIFactory::CreateSlider(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, float value) {
    RectTransform* rt = CreateElement("Slider", parent, anchor, position, size);
    auto* slider = rt->gameObject().AddComponent<Slider>();
    RectTransform* track = CreateFill("Background", &rt->transform());
    // Takes 55 percent off the height, so a slider 100 tall has a track 45 thick. The fill area
    // below uses the same figure so that the fill covers the track exactly in height.
    track->SetSizeDelta({0.0f, -size.y * 0.55f});
    AddImage(track->gameObject(), "Shapes/Capsule", Color(0, 0, 0, 0.15f), Image::Type::Sliced, 60.0f);
    RectTransform* fillArea = CreateFill("Fill Area", &rt->transform());
    fillArea->SetSizeDelta({0.0f, -size.y * 0.55f});
    RectTransform* fill = CreateFill("Fill", &fillArea->transform());
    Image* fillImage = AddImage(fill->gameObject(), "Shapes/Capsule", DefaultColors::UI_ORANGE, Image::Type::Sliced, 60.0f);
    fillImage->raycastTarget = false;
    RectTransform* handleArea = CreateFill("Handle Slide Area", &rt->transform());
    RectTransform* handle = CreateElement("Handle", &handleArea->transform(), {0.0f, 0.5f}, {}, {size.y, size.y});
    // Slider rewrites these anchors as it moves, with both x values equal and y from 0 to 1. The
    // width therefore has to come from the size delta and the height from the parent, which
    // together give a knob as wide as the slider is tall.
    handle->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handle->SetSizeDelta({size.y, 0.0f});
    Image* knob = AddImage(handle->gameObject(), "Shapes/Button", Color::white(), Image::Type::Sliced, 200.0f);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    // Comes after the references so that fill and handle are placed at once. The value is clamped
    // to the default range of 0..1, so 5 becomes 1; a caller who wants other limits sets them
    // first and then the value again.
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace engine
