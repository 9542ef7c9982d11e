/*
 * Creates the level's Go and Skip buttons on one shared spot and, in a separate call, the panel
 * for fading over them.
 */
#include "level/LevelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace pw {

using engine::UIFactory;

// The returned fadePanel stays null here; the caller keeps the pointer BuildFadePanel returns
// instead.
LevelLayout::Parts LevelLayout::BuildButtons(engine::Transform* canvas) {
    const engine::Vector2 bottom{0.5f, 0.0f};
    Parts parts;
    parts.go = UIFactory::CreateButton(canvas, "Go", bottom, GO_POSITION, BUTTON_SIZE, GO_COLOR);
    parts.skip = UIFactory::CreateButton(canvas, "Skip", bottom, GO_POSITION, BUTTON_SIZE, SKIP_COLOR);
    parts.skip->gameObject().SetActive(false);
    return parts;
}

engine::Image* LevelLayout::BuildFadePanel(engine::Transform* canvas) {
    engine::RectTransform* fade = UIFactory::CreateFill("Fade Panel", canvas);
    return UIFactory::AddImage(fade->gameObject(), "", FADE_COLOR, engine::Image::Type::Simple, 0.0f);
}

}  // namespace pw
