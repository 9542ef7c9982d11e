/*
 * Turns encoded sRGB colours into what a colour-blind viewer sees, and measures colours in Lab.
 * Both paths start by decoding with ToLinear, because the matrices and the Lab weights hold only
 * for linear light. Simulate then encodes its result again, while Difference and Lightness read
 * the ToLab values. Nothing is stored between calls.
 */
#include "common/art/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pw {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0, acting on linear RGB.
constexpr Matrix DEUTERANOPIA{{{0.367322f, 0.860646f, -0.227968f},
                               {0.280085f, 0.672501f, 0.047413f},
                               {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix PROTANOPIA{{{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}}};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToEncoded(float c) {
    // The matrices' negative weights can leave the range: pure blue through DEUTERANOPIA gets red
    // -0.228, which becomes 0 here.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

struct Lab {
    float l, a, b;
};

Lab ToLab(engine::Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing x and z by the white point makes all three 1 for white, hence a and b about 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The cube root is too steep near zero, so a straight piece takes over there; black gives
    // 16/116 and so l = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

}  // namespace

engine::Color ColourVisionModel::Simulate(engine::Color colour, ColourVision vision) {
    if (vision == ColourVision::Normal) return colour;
    const Matrix& m = vision == ColourVision::Deuteranopia ? DEUTERANOPIA : PROTANOPIA;
    const float in[3] = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = ToEncoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    return engine::Color(out[0], out[1], out[2], colour.a);
}

float ColourVisionModel::Difference(engine::Color a, engine::Color b) {
    const Lab x = ToLab(a), y = ToLab(b);
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

float ColourVisionModel::Lightness(engine::Color colour) { return ToLab(colour).l; }

}  // namespace pw
