#pragma once
// Triangles in screen pixels, with soft (anti-aliased) edges made of a thin ring
// of vertices fading to transparent, since SDL_RenderGeometry itself does not
// smooth edges.
#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Vertex.h"

namespace engine {

class MeshBuilder {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int indexCount() const { return static_cast<int>(indices.size()); }

    int AddVertex(Vector2 p, Color32 c, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);

    // A simple polygon of either winding; convex ones are fanned, others ear-clipped.
    // `feather` is the width in pixels of the soft edge (0 = hard edge).
    void FillPolygon(std::span<const Vector2> points, Color32 color, float feather = 1.0f);
    // A thick line through `points`; widths and colours per point (one value = all).
    // Closed lines join their ends; open ones get round caps when roundCaps.
    void Stroke(std::span<const Vector2> points, std::span<const float> widths, std::span<const Color32> colors,
                bool closed, bool roundCaps, float feather = 1.0f);
    void Stroke(std::span<const Vector2> points, float width, Color32 color, bool closed, bool roundCaps,
                float feather = 1.0f);
    // A textured quad, corners in order (top-left, top-right, bottom-right, bottom-left).
    void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);

    // --- Outlines, in any space (apply a transform afterwards).
    // Segments for an arc of `radius` spanning `degrees`, for a given pixel scale.
    static int ArcSegments(float radiusPixels, float degrees);
    static void AppendArc(std::vector<Vector2>& out, Vector2 center, Vector2 radii, float fromDeg, float toDeg,
                          int segments);
    static void RoundedRectOutline(std::vector<Vector2>& out, Vector2 center, Vector2 size, float corner,
                                   float pixelScale);
    static void EllipseOutline(std::vector<Vector2>& out, Vector2 center, Vector2 size, float pixelScale);
    static void CapsuleOutline(std::vector<Vector2>& out, Vector2 center, Vector2 size, float pixelScale);
    // Signed area; positive for counter-clockwise in a y-up frame.
    static float SignedArea(std::span<const Vector2> points);

private:
    void Triangulate(std::span<const Vector2> points, int firstVertex, bool ccw);
};

}  // namespace engine
