#pragma once
// A closed, smooth shape through a loop of control points (a Catmull-Rom spline),
// painted with a SplineShapeStyle: the way islands and cliffs are drawn, so a
// theme can repaint every island of a level at once.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeArt.h"
#include "world/scenery/SplineShapeStyle.h"

namespace pw {

class SplineShapeRenderer : public engine::Renderer {
public:
    // Control points in local units, in order around the shape (either winding).
    std::vector<engine::Vector2> points;
    SplineShapeStyle style;
    int segmentsPerSpan = 8;  // smoothness between two control points

    // The smoothed outline through the control points, local units.
    std::vector<engine::Vector2> Outline() const;
    // The art drawn for the current points and style (rebuilt only when they change).
    const engine::ShapeArt& art();
    // True when the local point lies inside the outline.
    bool Contains(engine::Vector2 local) const;

    void Render(engine::RenderContext& context) override;

private:
    engine::ShapeArt Build() const;

    engine::ShapeArt _art;
    std::vector<engine::Vector2> _builtPoints;
    SplineShapeStyle _builtStyle;
    int _builtSegments = -1;
};

}  // namespace pw
