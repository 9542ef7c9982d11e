#pragma once
// The five-star selector of the rate popup: pressing star k lights stars 1 to k
// and makes the rating k.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pw {

class StarRate;

class Box5Star : public engine::Component {
public:
    // --- Set when the popup is built: the stars in order.
    std::vector<engine::Ref<StarRate>> ArrStar;

    // Lights the stars at places below `star` (0-based), unlights the others;
    // the rating becomes the number lit.
    void HandleRating(int star);
    int GetNumStar() const { return _numStarRate; }
    // Every star unlit, rating 0.
    void Reset();

    // Numbers the stars and wires their presses (logged "Star Change: " and the star).
    void Start() override;

private:
    int _numStarRate = 0;
};

}  // namespace pw
