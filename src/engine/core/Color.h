/*
 * A plain RGBA value whose operations work on each channel separately and can run at compile time.
 * Constructors and products leave components as they come, even outside 0 to 1.
 */
#pragma once
// A colour with components from 0 to 1.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0xRRGGBB and an alpha from 0 to 1.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r 1, g 128/255 or about 0.502, and b 0; bits above the low 24 are
        // ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }

    // Alpha is blended like the other channels, so halfway from red to clear is r 0.5, a 0.5: the
    // colour darkens as it fades.
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // 0..255 channel, clamped.
    static constexpr std::uint8_t Byte(float v) {
        // Adding 0.5 before the cast truncates rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
