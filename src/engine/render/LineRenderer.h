#pragma once
// A thick line through points, in world space or in its object's local space,
// with width and colour going from start to end along its length.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;           // joins the last point to the first
    float startWidth = 0.1f;     // world units
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool roundCaps = true;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Resizing keeps the first points; new ones are at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);  // out of range: ignored
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return _positions; }

    void Render(RenderContext& context) override;

private:
    std::vector<Vector3> _positions;
};

}  // namespace engine
