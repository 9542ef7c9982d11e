#pragma once
// Our own triangle fill, shared by the offscreen rasteriser and by whatever bakes
// pictures into textures: per-vertex colour, bilinear textures, source-over
// blending into 32-bit pixels (0xAARRGGBB), and the top-left fill rule so that
// triangles sharing an edge never blend it twice nor leave a gap.
//
// Blending a colour onto a pixel gives the premultiplied result when the pixel
// itself holds premultiplied colour, so a picture drawn onto transparent pixels
// comes out premultiplied; onto opaque pixels the two readings agree.
#include <cstdint>

#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// Source-over of colour (r, g, b) at alpha `a` (0..255) onto `dst`.
inline std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) {
    if (a >= 255) return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    int inv = 255 - a;
    int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
        db = static_cast<int>(dst & 0xFF), da = static_cast<int>(dst >> 24);
    int orr = (r * a + dr * inv + 127) / 255;
    int og = (g * a + dg * inv + 127) / 255;
    int ob = (b * a + db * inv + 127) / 255;
    int oa = a + (da * inv + 127) / 255;
    return static_cast<std::uint32_t>(oa << 24 | orr << 16 | og << 8 | ob);
}

// One triangle into the pixels of the half-open box [cx0, cx1) x [cy0, cy1), row
// by row. Pixels are sampled at their centres; everything is computed from
// absolute coordinates, so a triangle split over several boxes comes out as in
// one piece. `pitch` is in pixels.
void RasterTriangle(const Vertex& p0, const Vertex& p1, const Vertex& p2, const Texture* texture, int cx0, int cy0,
                    int cx1, int cy1, std::uint32_t* pixels, int pitch);

}  // namespace engine
