#pragma once
// A fading ribbon behind a moving object: every point it passes lives `time`
// seconds of game time; the ribbon is startWidth/startColor at the object and
// narrows to endWidth/endColor at its oldest point.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;            // seconds a point lives
    float startWidth = 0.2f;      // world units
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    float minVertexDistance = 0.05f;
    bool emitting = true;         // off: no new points, the old ones still fade

    // Forgets every point.
    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    void Render(RenderContext& context) override;

private:
    struct Point {
        Vector2 position;
        double born;
    };
    void Drop(double now);

    std::vector<Point> _points;  // oldest first
};

}  // namespace engine
