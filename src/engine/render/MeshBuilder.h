#pragma once
// Triangles in screen pixels, with soft (anti-aliased) edges made of a thin ring
// of vertices fading to transparent, since SDL_RenderGeometry itself does not
// smooth edges.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// Vertices reserved in a mesh now and written later, all at once (see
// MeshBuilder::Flush): a busy frame's sprites, whose vertices nobody reads back
// before the frame is drawn, are filled in parallel that way.
struct DeferredFill {
    // Writes the job's vertices and indices (already offset to the mesh's numbering).
    void (*fill)(const DeferredFill& job, const Color32* colors, Vertex* vertices, int* indices) = nullptr;
    std::shared_ptr<const void> source;  // what `fill` reads, kept alive until then
    Affine2 transform;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
    int firstColor = 0;                  // into MeshBuilder::deferredColors
    Rect bounds;                         // the vertices will lie inside it
};

class MeshBuilder {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Set by a caller that reads none of the vertices it adds until Flush: cached
    // shape art then only reserves its vertices and queues their filling.
    bool deferFills = false;
    std::vector<DeferredFill> deferred;  // in order of their vertices
    std::vector<Color32> deferredColors;
    // Set by a caller that keeps track of `texture`: shape art may then draw as
    // quads from the shape atlas (see ShapeTextureCache) instead of triangles.
    bool bakeArt = false;
    // The texture the triangles of the item being built sample (nullptr: none
    // yet). Untextured triangles, whose texture coordinates are 0, 0, may share
    // an atlas page since its corner is white.
    const Texture* texture = nullptr;

    void Clear() {
        vertices.clear();
        indices.clear();
        deferred.clear();
        deferredColors.clear();
    }
    // Writes every deferred vertex; with `parallel`, on WorkerPool::Shared() when
    // there are enough of them to be worth it.
    void Flush(bool parallel = false);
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
