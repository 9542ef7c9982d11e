/*
 * Builds the plain shapes as ShapeArt values and finds shape makers by path. Each builder sets the
 * nominal size and adds its layers back to front, mostly in white so that the renderer's tint
 * becomes the visible colour. Find looks through the built-in table first and then through the
 * makers added with Register; it returns the maker, not the art, so the caller runs it to get a
 * picture.
 */
#include "engine/render/ShapeLibrary.h"

#include <cmath>
#include <map>

#include "engine/core/Mathf.h"
#include "engine/render/ShapeBuilders.h"

namespace engine {
namespace {
using namespace shapes;

// Built on the first call, so Register works even from another file's static initialiser.
std::map<std::string, ShapeArt (*)()>& Registered() {
    static std::map<std::string, ShapeArt (*)()> shapes;
    return shapes;
}

}  // namespace

ShapeArt ShapeLibrary::Rect(Vector2 size) {
    ShapeArt art;
    art.size = size;
    art.Add(Layer(ShapeKind::Rect, {}, size, Color::white()));
    return art;
}

// The corner is in art units and does not grow with a stretched size, unlike the box.
ShapeArt ShapeLibrary::RoundedRect(Vector2 size, float corner) {
    ShapeArt art;
    art.size = size;
    ShapeLayer l = Layer(ShapeKind::RoundedRect, {}, size, Color::white(), corner);
    art.Add(l);
    return art;
}

ShapeArt ShapeLibrary::Circle(float d) {
    ShapeArt art;
    art.size = {d, d};
    art.Add(Layer(ShapeKind::Ellipse, {}, {d, d}, Color::white()));
    return art;
}

ShapeArt ShapeLibrary::Capsule(Vector2 size) {
    ShapeArt art;
    art.size = size;
    art.Add(Layer(ShapeKind::Capsule, {}, size, Color::white()));
    return art;
}

ShapeArt ShapeLibrary::Polygon(std::vector<Vector2> points) {
    ShapeArt art;
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The size is the bounding box, but the points are not recentred: corners from x 1 to 3 give
    // width 2 and still lie at 1..3. It must be read before the points are moved away below.
    art.size = points.empty() ? Vector2{1.0f, 1.0f} : hi - lo;
    art.Add(Poly(std::move(points), Color::white()));
    return art;
}

ShapeArt ShapeLibrary::Star(float d, int spikes) {
    spikes = std::max(3, spikes);
    std::vector<Vector2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        float r = (i % 2 == 0 ? 0.5f : 0.22f) * d;
        // Starts at the top and alternates outer and inner corners; with 5 spikes they lie 36
        // degrees apart, at 90, 126, 162 and so on.
        float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(spikes)) * Mathf::Deg2Rad;
        pts.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    ShapeArt art = Polygon(std::move(pts));
    // Replaces the bounding box, which for 5 spikes is only about 0.95 d wide and 0.90 d high.
    art.size = {d, d};
    return art;
}

ShapeArt ShapeLibrary::Button() {
    ShapeArt art;
    art.size = {1.0f, 1.0f};
    ShapeLayer shadow = Shadow(ShapeKind::RoundedRect, {0.0f, -0.06f}, {1.0f, 0.94f}, 0.2f);
    art.Add(shadow);
    // The grey body spans y -0.5..0.44 and the white face -0.44..0.5, so a strip 0.06 high shows
    // below the face as a darker shade of the tint.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, -0.03f}, {1.0f, 0.94f}, Color(0.72f, 0.72f, 0.72f, 1.0f), 0.2f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.03f}, {1.0f, 0.94f}, Color::white(), 0.2f));
    ShapeLayer shine = Layer(ShapeKind::RoundedRect, {0.0f, 0.3f}, {0.9f, 0.22f}, Color(1, 1, 1, 0.18f), 0.1f);
    // Fixed keeps the shine white on a coloured button, while it still fades with the tint's
    // alpha.
    shine.paint = Paint::Fixed;
    art.Add(shine);
    return art;
}

ShapeArt ShapeLibrary::Panel() {
    ShapeArt art;
    art.size = {1.0f, 1.0f};
    ShapeLayer shadow = Shadow(ShapeKind::RoundedRect, {0.0f, -0.04f}, {1.0f, 1.0f}, 0.25f);
    shadow.feather = 0.12f;
    art.Add(shadow);
    art.Add(Layer(ShapeKind::RoundedRect, {}, {1.0f, 1.0f}, Color(0.86f, 0.86f, 0.86f, 1.0f), 0.25f));
    // Smaller than the grey base and raised by 0.01, the face leaves a rim of 0.02 at the sides,
    // 0.03 below and 0.01 above.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.01f}, {0.96f, 0.96f}, Color::white(), 0.22f));
    return art;
}

ShapeArt ShapeLibrary::Check() {
    ShapeArt art;
    art.size = {1.0f, 1.0f};
    art.Add(Line({{-0.3f, 0.02f}, {-0.08f, -0.22f}, {0.32f, 0.26f}}, 0.16f, Color::white()));
    return art;
}

const std::vector<ShapeLibrary::Entry>& ShapeLibrary::SpritePaths() {
    // A function pointer carries no default arguments, so builders that take a size are wrapped in
    // lambdas that call them without one.
    static const std::vector<Entry> entries{
        {"Shapes/Rect", [] { return Rect(); }},
        {"Shapes/RoundedRect", [] { return RoundedRect(); }},
        {"Shapes/Circle", [] { return Circle(); }},
        {"Shapes/Capsule", [] { return Capsule(); }},
        {"Shapes/Star", [] { return Star(); }},
        {"Shapes/Button", [] { return Button(); }},
        {"Shapes/Panel", &Panel},
        {"Shapes/Check", &Check},
    };
    return entries;
}

// Registering a path again replaces its maker. A path from the built-in table has no effect here,
// since Find meets the built-in entry first.
void ShapeLibrary::Register(const std::string& path, ShapeArt (*make)()) { Registered()[path] = make; }

ShapeArt (*ShapeLibrary::Find(const std::string& path))() {
    for (const Entry& e : SpritePaths()) {
        if (path == e.path) return e.make;
    }
    auto it = Registered().find(path);
    // An unknown path gives nullptr, so check the result before calling it.
    return it == Registered().end() ? nullptr : it->second;
}

}  // namespace engine
