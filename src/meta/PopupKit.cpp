/*
 * Builds the shared pieces that popup layouts put together. A layout first asks for a frame, hangs
 * the title, labels and buttons on its panel, and puts what belongs to the whole screen, such as
 * the gem box or the confetti, on its root. The kit keeps no state of its own: each call creates
 * new elements and hands back raw pointers for the layout to store. The one lasting effect is the
 * gem template, registered under a global name.
 */
#include "meta/PopupKit.h"

#include "common/art/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/FadeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupFullScreen.h"
#include "world/scenery/ConfettiRain.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

PopupKit::Frame PopupKit::CreateFrame(engine::Transform* canvas, const std::string& name, Vector2 panelSize,
                                      Vector2 panelPosition) {
    // The order sets the hierarchy: the dim image and the canvas group sit on the root, and the
    // panel is its child, so the dim is drawn behind the panel and a fade of the group covers
    // both.
    Frame f;
    f.root = UIFactory::CreateFill(name, canvas);
    // The dim takes the touches that miss the panel, so nothing under the popup hears them.
    Image* dim = UIFactory::AddImage(f.root->gameObject(), "", DIM, Image::Type::Simple);
    dim->raycastTarget = true;
    f.layer = f.root->gameObject().AddComponent<engine::CanvasGroup>();
    f.layer->modal = true;
    f.panel = UIFactory::CreateElement("Panel", &f.root->transform(), {0.5f, 0.5f}, panelPosition, panelSize);
    UIFactory::AddImage(f.panel->gameObject(), "Shapes/Panel", Palette::UI_PANEL, Image::Type::Sliced, 160.0f);
    // Hidden from the start, so the layout adds its children and the popup component to an
    // inactive root; showing the popup is what first activates them.
    f.root->gameObject().SetActive(false);
    return f;
}

Text* PopupKit::CreateTitle(RectTransform& panel, const std::string& title, engine::Color ribbon) {
    // The ribbon sticks out on both sides of the panel: a panel 900 wide gets a ribbon of 900 + 2
    // * 40 = 980. The width is read once here, so the panel must already have its final size.
    const Vector2 size{panel.sizeDelta().x + 2.0f * RIBBON_OVERHANG, RIBBON_HEIGHT};
    // Anchored to the middle of the panel's top edge and moved down by 20, so it follows the top
    // whatever the panel's height.
    RectTransform* band = UIFactory::CreateElement("Title", &panel.transform(), {0.5f, 1.0f}, {0.0f, -20.0f}, size);
    UIFactory::AddImage(band->gameObject(), "Shapes/Button", ribbon, Image::Type::Sliced, 150.0f);
    RectTransform* label = UIFactory::CreateFill("Label", &band->transform(), 12.0f);
    Text* text = UIFactory::AddText(label->gameObject(), title, TITLE_SIZE, Palette::UI_TEXT_LIGHT,
                                    engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    text->shadowOffset = {0.0f, -5.0f};
    return text;
}

PopupKit::GemBoxParts PopupKit::CreateGemBox(engine::Transform* root) {
    GemBoxParts parts;
    parts.box = UIFactory::CreateElement("GemBox", root, {1.0f, 1.0f}, GEM_BOX_FROM_CORNER, GEM_BOX_SIZE);
    Image* back = UIFactory::AddImage(parts.box->gameObject(), "Shapes/Capsule", engine::Color(0.0f, 0.0f, 0.0f, 0.38f),
                                      Image::Type::Sliced, 100.0f);
    back->raycastTarget = false;
    // The gem is centred in the capsule's round left end: half the width to the left, then half
    // the height back, -160 + 50 = -110.
    CreateGem(&parts.box->transform(), {-GEM_BOX_SIZE.x * 0.5f + GEM_BOX_SIZE.y * 0.5f, 0.0f}, GEM_BOX_ICON);
    // The text gets what the gem's end leaves, less a margin: 320 - 100 - 30 = 190 wide. Centred
    // at 50 - 10 = 40 it runs from -55 to 135, clear of the gem, which ends at -110 + 43 = -67.
    const Vector2 textSize{GEM_BOX_SIZE.x - GEM_BOX_SIZE.y - 30.0f, GEM_BOX_SIZE.y};
    parts.value = CreateLabel(&parts.box->transform(), "GemValue", "0", {GEM_BOX_SIZE.y * 0.5f - 10.0f, 0.0f},
                              textSize, GEM_BOX_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    // Aligned to the right so that a growing number extends towards the gem and its last digit
    // stays in place.
    parts.value->alignment = engine::TextAnchor::MiddleRight;
    return parts;
}

Image* PopupKit::CreateGem(engine::Transform* parent, Vector2 position, float size) {
    RectTransform* rt = UIFactory::CreateElement("Gem", parent, {0.5f, 0.5f}, position, {size, size});
    Image* gem = UIFactory::AddImage(rt->gameObject(), "Shapes/Gem", engine::Color::white(), Image::Type::Simple);
    gem->preserveAspect = true;
    gem->raycastTarget = false;
    return gem;
}

Text* PopupKit::CreateLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                            Vector2 position, Vector2 size, int fontSize, engine::Color color, bool bold) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Text* t = UIFactory::AddText(rt->gameObject(), text, fontSize, color, engine::TextAnchor::MiddleCenter,
                                 bold ? engine::FontFace::Bold : engine::FontFace::Regular);
    // Text wider than `size` runs past its box on one line instead of wrapping, so `size` places
    // the text but does not limit it.
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    return t;
}

engine::Button* PopupKit::CreateButton(engine::Transform* parent, const std::string& name, Vector2 position,
                                       Vector2 size, engine::Color color) {
    // The factory is given an empty text here, and the object takes its name afterwards; callers
    // add their labels as children.
    engine::Button* button = UIFactory::CreateButton(parent, "", {0.5f, 0.5f}, position, size, color);
    button->gameObject().SetName(name);
    return button;
}

engine::Button* PopupKit::CreateTextButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                           Vector2 position, Vector2 size, engine::Color color, int fontSize) {
    engine::Button* button = CreateButton(parent, name, position, size, color);
    Text* text = CreateLabel(&button->transform(), "Label", label, {0.0f, 0.0f}, size, fontSize,
                             Palette::UI_TEXT_LIGHT, true);
    text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    return button;
}

engine::Button* PopupKit::CreateCloseButton(RectTransform& panel) {
    // Anchored to the panel's top-right corner, so it needs no change when a panel has another
    // size.
    RectTransform* rt = UIFactory::CreateElement("BtnClose", &panel.transform(), {1.0f, 1.0f}, CLOSE_FROM_CORNER,
                                                 {CLOSE_SIZE, CLOSE_SIZE});
    UIFactory::AddImage(rt->gameObject(), "Shapes/Circle", Palette::ALARM, Image::Type::Simple);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    CreateLabel(&button->transform(), "Label", "X", {0.0f, 0.0f}, {CLOSE_SIZE, CLOSE_SIZE}, CLOSE_TEXT_SIZE,
                Palette::UI_TEXT_LIGHT, true);
    return button;
}

WinConfettiEffect* PopupKit::CreateConfetti(engine::Transform* root) {
    // The effect sits on a holder and the rain on a child of it, so the effect can switch the
    // rain's object without switching itself off.
    RectTransform* holder = UIFactory::CreateFill("Win Confetti", root);
    auto* effect = holder->gameObject().AddComponent<WinConfettiEffect>();
    RectTransform* area = UIFactory::CreateFill("Confetti Rain", &holder->transform());
    auto* rain = area->gameObject().AddComponent<ConfettiRain>();
    rain->colors = {Palette::GOLD, Palette::UI_ORANGE, Palette::BALLOON, Palette::UI_BLUE, Palette::GEM,
                    Palette::UI_GREEN};
    // Listed before Hide() is called, so that the effect already knows the object it has to hide.
    effect->ConfettiObjects.emplace_back(&area->gameObject());
    effect->Hide();
    return effect;
}

void PopupKit::AddAppearAnimation(GameObject& root, engine::CanvasGroup& layer) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState("Shown");
    // The callback lives as long as the animator and may run after the layer is destroyed, so it
    // holds a Ref and checks it on each run instead of keeping the reference.
    engine::Ref<engine::CanvasGroup> group(&layer);
    animator->AddCallbackState(PopupFullScreen::POPUP_APPEAR, [group] {
        engine::CanvasGroup* g = group.Get();
        if (!g) return;
        // Back to clear on each entry, because the fade runs from the current alpha: a second
        // showing would otherwise start opaque and show no fade.
        g->alpha = 0.0f;
        engine::DOFade(*g, 1.0f, APPEAR_TIME);
    });
}

void PopupKit::RegisterTemplates() {
    // The name is global and several callers may ask for it, so only the first call registers.
    if (engine::Templates::Exists(PopupFullScreen::ICON_GEM)) return;
    engine::Templates::Register(PopupFullScreen::ICON_GEM, [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetSizeDelta({ICON_GEM_SIZE, ICON_GEM_SIZE});
        Image* gem = UIFactory::AddImage(root, "Shapes/Gem", engine::Color::white(), Image::Type::Simple);
        gem->preserveAspect = true;
        gem->raycastTarget = false;
    });
}

}  // namespace pw
