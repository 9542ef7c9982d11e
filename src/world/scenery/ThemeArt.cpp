/*
 * Composes the sky, the city and the clouds as lists of flat shape layers, computed from the look
 * each one is given. Layers added later cover earlier ones, so each builder works from back to
 * front. Random placement comes from a local generator with a fixed seed for the stars and the
 * look's own seed for the city. Each draw moves that generator on, so adding, removing or
 * reordering draws changes everything placed after them.
 */
#include "world/scenery/ThemeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace pw {

using engine::Color;
using engine::ShapeArt;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

namespace {

// A small fixed generator, so a theme's art never depends on the game's random
// sequence and looks the same on every run.
class ArtRandom {
public:
    // The added constant gives seed 0 a non-zero state; the shifts and xors in Next would turn a
    // zero state into zero forever.
    explicit ArtRandom(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Keeps 24 bits, which a float holds exactly. Both 0 and 1 can come out.
        return static_cast<float>(_state & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t _state;
};

ShapeLayer Shape(ShapeKind kind, Vector2 center, Vector2 size, Color color, float feather = 0.0f) {
    ShapeLayer layer;
    layer.kind = kind;
    layer.center = center;
    layer.size = size;
    layer.color = color;
    layer.feather = feather;
    return layer;
}

ShapeLayer Sparkle(Vector2 center, float size, Color color) {
    ShapeLayer star;
    star.kind = ShapeKind::Polygon;
    star.center = center;
    star.color = color;
    const float r = size * 0.5f, w = size * 0.12f;
    // Tips and notches alternate around the centre. At size 1 the tips reach 0.5 out and the
    // notches sit at 0.12 on both axes, which makes a thin four-pointed star.
    star.points = {{0, r}, {w, w}, {r, 0}, {w, -w}, {0, -r}, {-w, -w}, {-r, 0}, {-w, w}};
    return star;
}

// A block of a building: a body, and on a near one its windows.
void Building(ShapeArt& art, ArtRandom& rnd, float x, float width, float height, Color body, const CityLook* windows) {
    art.Add(Shape(ShapeKind::Rect, {x, height * 0.5f}, {width, height}, body));
    // Some roofs step back or carry a mast, so the skyline is not a row of boxes.
    float roof = rnd.Next();
    // One roll picks the roof: below 0.3 a stepped block, up to 0.45 a mast, up to 0.6 a gable,
    // and otherwise it stays flat.
    if (roof < 0.3f) {
        float w = width * rnd.Range(0.35f, 0.6f), h = rnd.Range(0.4f, 1.0f);
        art.Add(Shape(ShapeKind::Rect, {x + rnd.Range(-0.2f, 0.2f) * width, height + h * 0.5f}, {w, h}, body));
    } else if (roof < 0.45f) {
        float h = rnd.Range(0.8f, 1.6f);
        art.Add(Shape(ShapeKind::Rect, {x, height + h * 0.5f}, {0.08f, h}, body));
    } else if (roof < 0.6f) {
        ShapeLayer gable;
        gable.kind = ShapeKind::Polygon;
        gable.center = {x, height};
        gable.color = body;
        gable.points = {{-width * 0.5f, 0.0f}, {0.0f, width * 0.35f}, {width * 0.5f, 0.0f}};
        art.Add(gable);
    }
    if (!windows) return;
    const float ww = 0.2f, wh = 0.28f, gapX = 0.5f, gapY = 0.6f;
    // A building 2.6 wide gets int(2.3 / 0.5) = 4 columns, and one 3.0 high gets int(2.5 / 0.6) =
    // 4 rows. A narrow one still gets a column, while a low one may get no rows.
    int cols = std::max(1, static_cast<int>((width - 0.3f) / gapX));
    int rows = std::max(0, static_cast<int>((height - 0.5f) / gapY));
    float x0 = x - (static_cast<float>(cols) - 1.0f) * gapX * 0.5f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The roll is made before the skip, so hiding the dark windows does not shift the
            // draws for the buildings that follow.
            bool lit = rnd.Next() < windows->litWindows;
            if (!lit && windows->windows.a <= 0.0f) continue;
            art.Add(Shape(ShapeKind::Rect, {x0 + static_cast<float>(c) * gapX, height - 0.45f - static_cast<float>(r) * gapY},
                          {ww, wh}, lit ? windows->litColor : windows->windows));
        }
    }
}

void CloudPuffs(ShapeArt& art, const std::vector<std::pair<Vector2, float>>& puffs, Vector2 baseSize, Vector2 shift,
                Color color) {
    // A corner radius of half the height rounds the ends fully, and the base rests on y = 0 before
    // the shift.
    ShapeLayer base = Shape(ShapeKind::RoundedRect, Vector2{0.0f, baseSize.y * 0.5f} + shift, baseSize, color);
    base.corner = baseSize.y * 0.5f;
    art.Add(base);
    for (const auto& [at, d] : puffs) art.Add(Shape(ShapeKind::Ellipse, at + shift, {d, d * 0.92f}, color));
}

}  // namespace

ShapeArt ThemeArt::Sky(const SkyLook& look) {
    ShapeArt art;
    art.size = {SKY_WIDTH, SKY_BELOW + SKY_ABOVE};
    // Centres the sky so that it runs from -SKY_BELOW to SKY_ABOVE, with the horizon at y = 0.
    const float mid = (SKY_ABOVE - SKY_BELOW) * 0.5f;
    art.Add(Shape(ShapeKind::Rect, {0.0f, mid}, art.size, look.top));
    // Bands from the top colour down to the horizon's, each a little lower and paler;
    // their soft edges blend into one gradient.
    const int bands = 18;
    const float h = std::max(1.0f, look.gradientHeight);
    // Every band reaches down to the bottom of the sky and covers the lower part of the one
    // before. With h = 18 the tops step down by 1, from 17.6 to 0.6, and the feather of 1.6 is
    // wider than a step, so no hard edge shows.
    for (int i = 1; i <= bands; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(bands);
        float topY = h * (1.0f - t) + 0.6f;
        float height = topY + SKY_BELOW;
        art.Add(Shape(ShapeKind::Rect, {0.0f, topY - height * 0.5f}, {SKY_WIDTH, height},
                      Color::Lerp(look.top, look.horizon, t), h / static_cast<float>(bands) * 1.6f));
    }
    ArtRandom rnd(7);
    for (int i = 0; i < look.stars; ++i) {
        // Braces evaluate from left to right, so x is always drawn before y. As plain function
        // arguments the order would be open, and the stars could differ between builds.
        Vector2 at{rnd.Range(-40.0f, 40.0f), rnd.Range(2.5f, 30.0f)};
        float size = rnd.Range(0.07f, 0.16f);
        Color c = look.starColor.WithAlpha(look.starColor.a * rnd.Range(0.45f, 1.0f));
        if (rnd.Next() < 0.12f) {
            art.Add(Sparkle(at, size * 2.8f, c));
        } else {
            art.Add(Shape(ShapeKind::Ellipse, at, {size, size}, c));
        }
    }
    if (look.hasSun) {
        const float d = look.sunSize;
        // The widest and faintest glow goes first, so the solid disc ends up on top.
        art.Add(Shape(ShapeKind::Ellipse, look.sunPosition, {d * 2.6f, d * 2.6f}, look.sunColor.WithAlpha(0.18f), d * 0.7f));
        art.Add(Shape(ShapeKind::Ellipse, look.sunPosition, {d * 1.5f, d * 1.5f}, look.sunColor.WithAlpha(0.3f), d * 0.25f));
        art.Add(Shape(ShapeKind::Ellipse, look.sunPosition, {d, d}, look.sunColor));
    }
    return art;
}

ShapeArt ThemeArt::City(const CityLook& look) {
    ShapeArt art;
    art.size = {CITY_WIDTH, 10.0f};
    ArtRandom rnd(static_cast<std::uint32_t>(look.seed));
    const float half = CITY_WIDTH * 0.5f;
    // Far buildings overlap by up to 0.4 or leave a gap of up to 0.3. The smallest step is 1.6 -
    // 0.4 = 1.2, so x keeps growing and the loop ends.
    for (float x = -half; x < half;) {
        float w = rnd.Range(1.6f, 3.6f);
        Building(art, rnd, x + w * 0.5f, w, rnd.Range(2.6f, 6.8f), look.far, nullptr);
        x += w + rnd.Range(-0.4f, 0.3f);
    }
    // The near row is lower and leaves gaps of 0.2 to 1.4, through which the far row shows.
    for (float x = -half + 0.7f; x < half;) {
        float w = rnd.Range(1.3f, 2.8f);
        Building(art, rnd, x + w * 0.5f, w, rnd.Range(1.3f, 3.8f), look.near, &look);
        x += w + rnd.Range(0.2f, 1.4f);
    }
    // The ground the city stands on runs on under the water line.
    art.Add(Shape(ShapeKind::Rect, {0.0f, -1.5f}, {CITY_WIDTH, 3.2f}, look.near));
    return art;
}

ShapeArt ThemeArt::Cloud(const CloudLook& look) {
    ShapeArt art;
    // Each puff is a centre and a width, measured from the middle of the cloud's underside.
    std::vector<std::pair<Vector2, float>> puffs;
    Vector2 base;
    switch (look.shape) {
        case CloudLook::Shape::Puffy:
            base = {2.2f, 0.56f};
            puffs = {{{-0.62f, 0.44f}, 0.86f}, {{0.04f, 0.64f}, 1.22f}, {{0.68f, 0.44f}, 0.82f}};
            break;
        case CloudLook::Shape::Long:
            base = {3.3f, 0.48f};
            puffs = {{{-1.14f, 0.36f}, 0.72f}, {{-0.42f, 0.56f}, 1.0f}, {{0.38f, 0.5f}, 0.88f}, {{1.08f, 0.36f}, 0.68f}};
            break;
        case CloudLook::Shape::Small:
            base = {1.4f, 0.4f};
            puffs = {{{-0.28f, 0.36f}, 0.64f}, {{0.3f, 0.42f}, 0.76f}};
            break;
    }
    art.size = {base.x + 0.3f, 1.6f};
    // A shade peeking out under the body gives the cloud its flat, lit-from-above look.
    CloudPuffs(art, puffs, base, {0.0f, -0.11f}, look.shade);
    // The same shapes again without the shift, so just a thin rim of the shade stays visible
    // below.
    CloudPuffs(art, puffs, base, {}, look.color);
    return art;
}

}  // namespace pw
