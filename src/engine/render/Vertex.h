#pragma once
// One vertex of the geometry every renderer produces, in screen pixels.
//
// The layout matches SDL_Vertex (position, 8-bit colour, texture coordinate) so
// the SDL backend hands our arrays to SDL_RenderGeometry without copying.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color32 From(Color c) {
        return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
    }
    constexpr Color32 WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color32&) const = default;
};

struct Vertex {
    float x = 0.0f, y = 0.0f;
    Color32 color;
    float u = 0.0f, v = 0.0f;
};

// A pixel rectangle: x, y top-left.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
