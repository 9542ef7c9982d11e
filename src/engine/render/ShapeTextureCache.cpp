#include "engine/render/ShapeTextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/render/MeshBuilder.h"
#include "engine/render/TriangleRaster.h"

namespace engine {
namespace {

// Columns this close to perpendicular count as a rotation times a scale along
// the art's own axes; anything more skewed is drawn as triangles.
constexpr float SKEW_TOLERANCE = 1e-3f;

// A quick hash over whole words (colours come four bytes each); Matches() checks
// the entry found anyway, so a rare collision only costs a bake.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    if (i < bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, bytes - i);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

struct BakedTriangles {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Draws the triangles onto transparent texels (which leaves them premultiplied),
// then writes them into the region straight, as textures are read (`out` is its
// top-left texel, rows `stride` texels apart). Texels left
// clear take the colour of their neighbours, so filtering towards them fades
// the edge's own colour out instead of darkening it.
void Rasterize(const BakedTriangles& baked, const ShapeAtlas::Region& r, std::uint8_t* region, int stride) {
    const int w = r.width, h = r.height;
    static thread_local std::vector<std::uint32_t> scratch;
    scratch.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    const auto& v = baked.vertices;
    for (std::size_t t = 0; t + 2 < baked.indices.size(); t += 3) {
        RasterTriangle(v[static_cast<std::size_t>(baked.indices[t])], v[static_cast<std::size_t>(baked.indices[t + 1])],
                       v[static_cast<std::size_t>(baked.indices[t + 2])], nullptr, 0, 0, w, h, scratch.data(), w);
    }
    auto at = [&](int x, int y) { return scratch[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = region + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) * 4u;
        for (int x = 0; x < w; ++x, out += 4) {
            std::uint32_t p = at(x, y);
            int a = static_cast<int>(p >> 24);
            int pr = static_cast<int>((p >> 16) & 0xFF), pg = static_cast<int>((p >> 8) & 0xFF),
                pb = static_cast<int>(p & 0xFF);
            if (a == 0) {
                // Premultiplied neighbours summed give their colours weighted by alpha.
                int sr = 0, sg = 0, sb = 0, sa = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        std::uint32_t q = at(nx, ny);
                        sa += static_cast<int>(q >> 24);
                        sr += static_cast<int>((q >> 16) & 0xFF);
                        sg += static_cast<int>((q >> 8) & 0xFF);
                        sb += static_cast<int>(q & 0xFF);
                    }
                }
                pr = sr;
                pg = sg;
                pb = sb;
                a = sa;
                out[3] = 0;
            } else {
                out[3] = static_cast<std::uint8_t>(a);
            }
            if (a == 0) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            out[0] = static_cast<std::uint8_t>(std::min(255, (pr * 255 + a / 2) / a));
            out[1] = static_cast<std::uint8_t>(std::min(255, (pg * 255 + a / 2) / a));
            out[2] = static_cast<std::uint8_t>(std::min(255, (pb * 255 + a / 2) / a));
        }
    }
}

}  // namespace

bool ShapeTextureCache::Matches(const Entry& e, Vector2 stretch, int stepX, int stepY,
                                const std::vector<Color32>& colors) const {
    return e.stretch == stretch && e.stepX == stepX && e.stepY == stepY && e.colors == colors;
}

bool ShapeTextureCache::Draw(MeshBuilder& mesh, const Affine2& m, Vector2 stretch, const std::vector<Color32>& colors,
                             Color32 vertexColor, const ShapeMeshCache::Tessellator& tessellate) {
    // The mapping's columns are where the art's axes go on screen.
    const float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
    if (!(sx > 1e-6f) || !(sy > 1e-6f) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    if (std::fabs(m.a * m.b + m.c * m.d) > SKEW_TOLERANCE * sx * sy) return false;
    const int stepX = static_cast<int>(std::lround(std::log2(sx) * SCALE_STEPS_PER_OCTAVE));
    const int stepY = static_cast<int>(std::lround(std::log2(sy) * SCALE_STEPS_PER_OCTAVE));

    auto keyOf = [&](int x, int y) {
        std::uint64_t h = 1469598103934665603ull;
        h = Mix(h, &stretch, sizeof stretch);
        h = Mix(h, &x, sizeof x);
        h = Mix(h, &y, sizeof y);
        return Mix(h, colors.data(), colors.size() * sizeof(Color32));
    };
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    // The entry baked for these steps, if any and still in the atlas.
    auto baked = [&](int x, int y) -> Entry* {
        auto it = _entries.find(keyOf(x, y));
        if (it == _entries.end() || !Matches(it->second, stretch, x, y, colors)) return nullptr;
        return &it->second;
    };
    const std::uint64_t key = keyOf(stepX, stepY);
    Entry* e = baked(stepX, stepY);
    if (e && !e->drawable) return false;
    if (e && e->empty) return true;
    if (!e) {
        // New. While it is not due, the same look baked a step or two larger or
        // smaller stands in for it (a camera zooming by moves every sprite through
        // the steps), else triangles do.
        Entry* nearby = nullptr;
        for (int d : {1, -1, 2, -2}) {
            Entry* n = baked(stepX + d, stepY + d);
            if (n && n->drawable && !n->empty && atlas.Use(n->region)) {
                nearby = n;
                break;
            }
        }
        const std::uint64_t frame = atlas.frame();
        Sighting& seen = _seen[key];
        if (seen.lastFrame + 1 == frame) {
            ++seen.frames;
        } else if (seen.lastFrame != frame) {
            if (_seen.size() >= MAX_ENTRIES) {
                _seen.clear();
                return false;
            }
            seen.frames = 1;
        }
        seen.lastFrame = frame;
        if (seen.frames < (nearby ? SETTLE_FRAMES_NEARBY : SETTLE_FRAMES)) {
            if (!nearby) return false;
            e = nearby;
        }
    }
    if (!e || (e->stepX == stepX && e->stepY == stepY && !atlas.Use(e->region))) {
        if (!atlas.CanBake(1, 1)) return false;
        if (!e && _entries.size() >= MAX_ENTRIES) _entries.clear();
        Entry fresh;
        fresh.stretch = stretch;
        fresh.stepX = stepX;
        fresh.stepY = stepY;
        fresh.colors = colors;
        fresh.scaleX = std::exp2(static_cast<float>(stepX) / SCALE_STEPS_PER_OCTAVE);
        fresh.scaleY = std::exp2(static_cast<float>(stepY) / SCALE_STEPS_PER_OCTAVE);
        const bool done = Bake(fresh, tessellate);
        e = &(_entries[key] = std::move(fresh));
        if (!done) {
            // Over the allowance: a later frame tries again.
            if (e->drawable && !e->empty) _entries.erase(key);
            return false;
        }
        _seen.erase(key);
        if (!e->drawable) return false;
        if (e->empty) return true;
    }

    const Texture& page = atlas.page(e->region.page);
    if (mesh.texture && mesh.texture != &page) return false;
    mesh.texture = &page;
    const ShapeAtlas::Region& r = e->region;
    const float invW = 1.0f / static_cast<float>(ShapeAtlas::PAGE_WIDTH);
    const float invH = 1.0f / static_cast<float>(ShapeAtlas::PAGE_HEIGHT);
    const float tx[4] = {0.0f, static_cast<float>(r.width), static_cast<float>(r.width), 0.0f};
    const float ty[4] = {0.0f, 0.0f, static_cast<float>(r.height), static_cast<float>(r.height)};
    const int first = mesh.vertexCount();
    for (int i = 0; i < 4; ++i) {
        // Texels back to art units (texel rows run down, art y runs up), then on.
        Vector2 art{(tx[i] - e->originX) / e->scaleX, (e->originY - ty[i]) / e->scaleY};
        mesh.AddVertex(m.Apply(art), vertexColor,
                       {(static_cast<float>(r.x) + tx[i]) * invW, (static_cast<float>(r.y) + ty[i]) * invH});
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first, first + 2, first + 3);
    return true;
}

bool ShapeTextureCache::Bake(Entry& e, const ShapeMeshCache::Tessellator& tessellate) {
    // Tessellated in texels: x right and y down from the art's origin.
    Affine2 frame{e.scaleX, 0.0f, 0.0f, -e.scaleY, 0.0f, 0.0f};
    MeshBuilder local;
    tessellate(local, frame, std::sqrt(e.scaleX * e.scaleY), e.colors);
    if (local.vertices.empty() || local.indices.empty()) {
        e.empty = true;
        return true;
    }
    float x0 = local.vertices.front().x, x1 = x0, y0 = local.vertices.front().y, y1 = y0;
    for (const Vertex& v : local.vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const float left = std::floor(x0) - static_cast<float>(MARGIN), top = std::floor(y0) - static_cast<float>(MARGIN);
    const int width = static_cast<int>(std::ceil(x1) - left) + MARGIN;
    const int height = static_cast<int>(std::ceil(y1) - top) + MARGIN;
    if (width > ShapeAtlas::MAX_BAKE_SIDE || height > ShapeAtlas::MAX_BAKE_SIDE) {
        e.drawable = false;
        return true;
    }
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    std::optional<ShapeAtlas::Region> region = atlas.Allocate(width, height);
    if (!region) return false;
    e.region = *region;
    e.originX = -left;
    e.originY = -top;
    auto baked = std::make_shared<BakedTriangles>();
    baked->vertices = std::move(local.vertices);
    baked->indices = std::move(local.indices);
    for (Vertex& v : baked->vertices) {
        v.x -= left;
        v.y -= top;
    }
    ShapeAtlas::Region where = *region;
    atlas.page(where.page).Paint({where.x, where.y, where.width, where.height},
                                 [baked, where](std::uint8_t* rgba, int stride) {
                                     Rasterize(*baked, where, rgba, stride);
                                 });
    return true;
}

}  // namespace engine
