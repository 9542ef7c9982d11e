#pragma once
// Rounding as the game's numbers expect it.
namespace pw {

class PrimitiveExtensions {
public:
    // value rounded to `decimalPlaces` places, exact halves going to the even
    // neighbour: RoundDecimalPlaces(0.125, 2) == 0.12, RoundDecimalPlaces(0.375, 2) == 0.38.
    static double RoundDecimalPlaces(double value, int decimalPlaces);
    static float RoundDecimalPlaces(float value, int decimalPlaces);
};

}  // namespace pw
