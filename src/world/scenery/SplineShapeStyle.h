#pragma once
// The look of a spline shape (an island's ground, or the pattern laid over it):
// a fill, an outline, a band along the edges that face up (grass on a cliff top)
// and a scatter of details inside (pebbles). Transparent parts are not drawn.
#include "engine/core/Color.h"

namespace pw {

struct SplineShapeStyle {
    engine::Color fill = engine::Color::clear();
    engine::Color edge = engine::Color::clear();
    float edgeWidth = 0.0f;  // world units
    engine::Color top = engine::Color::clear();
    float topWidth = 0.0f;   // world units
    engine::Color detail = engine::Color::clear();
    float detailSize = 0.25f;     // world units across one detail
    float detailSpacing = 1.0f;   // world units between details

    bool operator==(const SplineShapeStyle&) const = default;
};

}  // namespace pw
