/*
 * Rounds by scaling: the value is multiplied by a power of ten, rounded to an integer under a
 * forced to-nearest mode, and divided back.
 */
#include "common/PrimitiveExtensions.h"

#include <cfenv>
#include <cmath>

namespace pw {

double PrimitiveExtensions::RoundDecimalPlaces(double value, int decimalPlaces) {
    double scale = std::pow(10.0, decimalPlaces);
    // nearbyint honours the rounding mode; to-nearest sends halves to even.
    int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double rounded = std::nearbyint(value * scale);
    // Put back at once, since the rounding mode belongs to the whole thread and later arithmetic
    // would otherwise inherit it.
    std::fesetround(previous);
    return rounded / scale;
}

float PrimitiveExtensions::RoundDecimalPlaces(float value, int decimalPlaces) {
    float scale = std::pow(10.0f, static_cast<float>(decimalPlaces));
    int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    float rounded = std::nearbyint(value * scale);
    std::fesetround(previous);
    return rounded / scale;
}

}  // namespace pw
