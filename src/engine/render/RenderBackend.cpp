/*
 * Both helpers end in the backend's own DrawGeometry: one passes a mesh on without its hints, the
 * other builds a rectangle from two triangles.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Texture.h"

namespace engine {

void RenderBackend::DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             const GeometryHints&) {
    DrawGeometry(texture, vertices, indices);
}

void RenderBackend::DrawTexturedQuad(const Texture& texture, Rect dst, Rect src, Color tint) {
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    if (src.width <= 0 || src.height <= 0) src = {0, 0, tw, th};
    // Pixels become shares of the texture: x 32 and width 32 in a texture 128 wide give u from
    // 0.25 to 0.5.
    float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.width) / tw, v1 = (src.y + src.height) / th;
    Color32 c = Color32::From(tint);
    Vertex v[4] = {{dst.x, dst.y, c, u0, v0},
                   {dst.x + dst.width, dst.y, c, u1, v0},
                   {dst.x + dst.width, dst.y + dst.height, c, u1, v1},
                   {dst.x, dst.y + dst.height, c, u0, v1}};
    // Both triangles share the diagonal from top-left to bottom-right.
    int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(&texture, v, idx);
}

}  // namespace engine
