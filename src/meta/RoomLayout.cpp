/*
 * Builds the room's canvas and, for each entry of PLACES, an element with two picture halves, a
 * glow bar and the DecorImage that drives them. The halves and the bar are made first and handed
 * to the DecorImage, which is then initialised and returned under its category for the caller to
 * fill.
 */
#include "meta/RoomLayout.h"

#include "common/art/Palette.h"
#include "common/art/RoomArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "meta/DecorImage.h"

namespace pw {

using engine::Image;
using engine::UIFactory;

namespace {

// Makes a stretched image that fills vertically from `origin`. It starts disabled and without a
// sprite, so an empty place draws nothing, and it takes no touches.
Image* Half(engine::Transform* parent, const char* name, int origin) {
    engine::RectTransform* rt = UIFactory::CreateFill(name, parent);
    Image* image = UIFactory::AddImage(rt->gameObject(), "", engine::Color::white(), Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = origin;
    image->raycastTarget = false;
    image->SetEnabled(false);
    return image;
}

}  // namespace

std::map<DecorCategory, engine::Ref<DecorImage>> RoomLayout::Build() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Room Canvas", CANVAS_ORDER);
    canvas->behindWorld = true;
    std::map<DecorCategory, engine::Ref<DecorImage>> places;
    // PLACES runs back to front and the elements are created in that order, so reordering the
    // table changes which decoration covers which.
    for (const Place& p : PLACES) {
        engine::RectTransform* rt = UIFactory::CreateElement(std::string("Decor") + DecorCategoryName(p.category),
                                                             &canvas->transform(), {0.5f, 0.5f}, p.position, p.size);
        Image* base = Half(&rt->transform(), "Base", Image::ORIGIN_BOTTOM);
        Image* mask = Half(&rt->transform(), "Mask", Image::ORIGIN_TOP);
        // The bar is as wide as its place and anchored to its bottom edge, for example 440 by 26
        // for the sofa.
        engine::RectTransform* bar = UIFactory::CreateElement("Effect", &rt->transform(), {0.5f, 0.0f}, {},
                                                              {p.size.x, EFFECT_HEIGHT});
        Image* glow = UIFactory::AddImage(bar->gameObject(), "Shapes/Capsule", Palette::GOLD.WithAlpha(0.8f),
                                          Image::Type::Simple);
        glow->raycastTarget = false;
        auto* place = rt->gameObject().AddComponent<DecorImage>();
        place->baseImage = base;
        place->maskImage = mask;
        place->effect = &bar->gameObject();
        if (p.category == DecorCategory::Wall) place->defaultImage = engine::Sprite::Load(RoomArt::WALL_DEFAULT);
        if (p.category == DecorCategory::Floor) place->defaultImage = engine::Sprite::Load(RoomArt::FLOOR_DEFAULT);
        // Init comes after the images, the effect and the default picture are assigned, so that it
        // finds them in place.
        place->Init(nullptr);
        places[p.category] = place;
    }
    return places;
}

}  // namespace pw
