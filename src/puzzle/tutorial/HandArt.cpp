/*
 * Draws the tutorial's pointing hand from layered shapes and hangs it in the interface with its
 * fingertip on the parent's origin. Art lists the layers in painting order, the shadow first, then
 * the dark rims, then the fills, so that later layers cover earlier ones. CreatePicture makes a
 * sprite of that art, registers it and puts the image under a tilted node. TIP_X links the two:
 * the index finger is drawn centred on it, and the picture's offset cancels it.
 */
#include "puzzle/tutorial/HandArt.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "common/art/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace pw {

using engine::Color;
using engine::ShapeArt;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

namespace {

constexpr float OUTLINE = 0.06f;
constexpr Color GLOVE = Color::Hex(0xFFFFFF);
constexpr Color GLOVE_SHADE = Color::Hex(0xE3E6EE);

ShapeLayer Shape(ShapeKind kind, Vector2 center, Vector2 size, Color color, float corner = 0.0f, float rotation = 0.0f) {
    ShapeLayer layer;
    layer.kind = kind;
    layer.center = center;
    layer.size = size;
    layer.color = color;
    layer.corner = corner;
    layer.rotation = rotation;
    return layer;
}

}  // namespace

ShapeArt HandArt::Art() {
    // The parts of the glove, back to front; each gets a dark rim drawn under all
    // the fills, so the rims merge where the parts meet.
    const std::vector<ShapeLayer> parts = {
        Shape(ShapeKind::RoundedRect, {0.13f, -0.15f}, {0.56f, 0.5f}, GLOVE, 0.2f),              // palm
        Shape(ShapeKind::Ellipse, {0.38f, -0.03f}, {0.17f, 0.19f}, GLOVE_SHADE),                 // little finger
        Shape(ShapeKind::Ellipse, {0.27f, 0.03f}, {0.17f, 0.2f}, GLOVE_SHADE),                   // ring finger
        Shape(ShapeKind::Ellipse, {0.14f, 0.06f}, {0.17f, 0.2f}, GLOVE),                         // middle finger
        Shape(ShapeKind::Capsule, {TIP_X, 0.29f}, {0.2f, 0.58f}, GLOVE),                         // index finger
        Shape(ShapeKind::Capsule, {-0.17f, -0.11f}, {0.16f, 0.34f}, GLOVE, 0.0f, 40.0f),         // thumb
    };
    ShapeArt art;
    art.size = {1.0f, 1.25f};
    ShapeLayer shadow = Shape(ShapeKind::RoundedRect, {0.16f, -0.2f}, {0.62f, 0.6f}, Palette::SHADOW, 0.22f);
    shadow.paint = engine::Paint::Fixed;
    shadow.feather = 0.08f;
    art.Add(shadow);
    for (ShapeLayer rim : parts) {
        // A size spans both sides, so the rim grows by twice OUTLINE: the palm's 0.56 by 0.5
        // becomes 0.68 by 0.62, which leaves 0.06 showing all round. The corner radius grows by
        // one OUTLINE, 0.2 to 0.26, to keep the band even round the bend; a corner of 0 is left
        // alone.
        rim.size = {rim.size.x + OUTLINE * 2.0f, rim.size.y + OUTLINE * 2.0f};
        if (rim.corner > 0.0f) rim.corner += OUTLINE;
        rim.color = Palette::STICKMAN;
        art.Add(rim);
    }
    // The cuff's rim goes in before the white fills, so the palm covers it where hand and cuff
    // meet.
    ShapeLayer cuffRim = Shape(ShapeKind::RoundedRect, {0.14f, -0.47f}, {0.5f + OUTLINE * 2.0f, 0.2f + OUTLINE * 2.0f},
                               Palette::STICKMAN, 0.06f + OUTLINE);
    art.Add(cuffRim);
    for (const ShapeLayer& part : parts) art.Add(part);
    art.Add(Shape(ShapeKind::RoundedRect, {0.14f, -0.47f}, {0.5f, 0.2f}, Palette::UI_BLUE, 0.06f));
    art.Add(Shape(ShapeKind::RoundedRect, {0.14f, -0.42f}, {0.44f, 0.05f}, Palette::UI_BLUE_DARK, 0.025f));
    // A glint on the fingertip.
    ShapeLayer glint = Shape(ShapeKind::Ellipse, {TIP_X - 0.04f, 0.46f}, {0.05f, 0.1f}, GLOVE_SHADE);
    art.Add(glint);
    return art;
}

engine::Transform* HandArt::CreatePicture(engine::Transform* parent) {
    auto sprite = engine::Sprite::FromShape(SPRITE, Art());
    engine::Sprite::Register(SPRITE, sprite);
    // The lean sits on a node of its own at the parent's origin. The picture hangs below it,
    // already shifted, so it swings about the fingertip and the tip stays put.
    engine::RectTransform* tilt = engine::UIFactory::CreateElement("Tilt", parent, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    tilt->transform().SetLocalRotation(TILT);
    const Vector2 size{UNITS * 1.0f, UNITS * 1.25f};
    // The shift is the fingertip negated and scaled to canvas units: {0.02 * 150, -0.52 * 150} =
    // {3, -78}. A change to the finger's place in Art needs TIP_X and TIP_Y to follow.
    engine::RectTransform* picture = engine::UIFactory::CreateElement("Picture", &tilt->transform(), {0.5f, 0.5f},
                                                                      {-TIP_X * UNITS, -TIP_Y * UNITS}, size);
    auto* image = picture->gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // The hand points at controls the player is to touch; it must never take the touch.
    image->raycastTarget = false;
    return &tilt->transform();
}

}  // namespace pw
