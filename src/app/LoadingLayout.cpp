/*
 * Builds the loading screen in code and returns its controller. The scenery, the title, the bar
 * and its text are children of one canvas, while the controller sits on an object of its own. It
 * receives only the bar and the text, and these must be set before its Start runs, because Start
 * resets them and skips whichever is missing.
 */
#include "app/LoadingLayout.h"

#include "app/LoadingController.h"
#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

LoadingController* LoadingLayout::Build() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Loading Canvas");
    engine::Transform* root = &canvas->transform();
    engine::RectTransform* sky = UIFactory::CreateFill("Backdrop", root);
    UIFactory::AddImage(sky->gameObject(), "", Palette::SKY, Image::Type::Simple)->raycastTarget = false;
    engine::RectTransform* water = UIFactory::CreateElement("Water", root, {0.5f, 0.0f}, {0.0f, 300.0f}, {0.0f, 600.0f});
    // The water is stretched between the two bottom corners. Its size is then relative to that
    // span: a width of 0 means exactly as wide as the canvas, at any screen shape.
    water->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    water->SetSizeDelta({0.0f, 600.0f});
    UIFactory::AddImage(water->gameObject(), "", Palette::WATER, Image::Type::Simple)->raycastTarget = false;

    engine::RectTransform* title = UIFactory::CreateElement("Title", root, {0.5f, 0.5f}, TITLE_POSITION, TITLE_SIZE);
    engine::Text* name = UIFactory::AddText(title->gameObject(), TITLE, TITLE_TEXT_SIZE, Palette::UI_TEXT_LIGHT,
                                            engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    name->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
    engine::RectTransform* plank = UIFactory::CreateElement("Plank", root, {0.5f, 0.5f}, PLANK_POSITION, PLANK_SIZE);
    // Sliced drawing keeps the capsule's round ends in shape when the picture is stretched to the
    // plank's size.
    UIFactory::AddImage(plank->gameObject(), "Shapes/Capsule", Palette::WOOD, Image::Type::Sliced, 60.0f)
        ->raycastTarget = false;

    engine::Slider* bar = UIFactory::CreateSlider(root, {0.5f, 0.5f}, BAR_POSITION, BAR_SIZE, 0.0f);
    // A progress bar, not a control: no knob, no touches.
    bar->interactable = false;
    // The knob is only switched off, not removed, so the slider's reference to it stays valid.
    if (engine::RectTransform* handle = bar->handleRect.Get()) handle->gameObject().SetActive(false);
    engine::RectTransform* label = UIFactory::CreateElement("LoadingText", root, {0.5f, 0.5f}, TEXT_POSITION, TEXT_SIZE);
    // The same constant that the controller's Start writes, so the text does not change when the
    // controller takes over.
    engine::Text* text = UIFactory::AddText(label->gameObject(), LoadingController::LOADING, TEXT_SIZE_POINTS,
                                            Palette::UI_TEXT, engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);

    auto* controller = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    controller->sliderBar = bar;
    controller->loadingText = text;
    return controller;
}

}  // namespace pw
