#include "engine/render/ShapeMeshCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Pixel scales closer than this share an entry: the drift of a rotating body's
// matrix stays inside one step, and the error is far below a pixel on any shape.
constexpr float SCALE_STEPS_PER_OCTAVE = 65536.0f;
constexpr float SIMILARITY_TOLERANCE = 1e-4f;

}  // namespace

bool ShapeMeshCache::Draw(MeshBuilder& mesh, const Affine2& m, Vector2 stretch, std::uint64_t visibleLayers,
                          const void* layersData, std::size_t layerCount, const std::vector<Color32>& colors,
                          const Tessellator& tessellate) {
    if (layerCount > MAX_LAYERS) return false;
    // Rows of a rotation times a uniform scale are orthogonal and of equal length.
    float rowA = m.a * m.a + m.b * m.b;
    float rowC = m.c * m.c + m.d * m.d;
    float det = m.a * m.d - m.b * m.c;
    float scale2 = std::fabs(det);
    if (!(scale2 > 1e-12f)) return false;
    if (std::fabs(rowA - rowC) > SIMILARITY_TOLERANCE * scale2 ||
        std::fabs(m.a * m.c + m.b * m.d) > SIMILARITY_TOLERANCE * scale2)
        return false;

    Key key;
    key.stretch = stretch;
    key.scaleStep = static_cast<int>(std::lround(std::log2(std::sqrt(scale2)) * SCALE_STEPS_PER_OCTAVE));
    key.mirrored = det < 0.0f;
    key.visibleLayers = visibleLayers;
    key.layersData = layersData;
    key.layerCount = layerCount;

    Entry* entry = nullptr;
    if (_last < _entries.size() && _entries[_last].key == key) entry = &_entries[_last];
    for (std::size_t i = 0; !entry && i < _entries.size(); ++i) {
        if (_entries[i].key == key) {
            entry = &_entries[i];
            _last = i;
        }
    }
    if (!entry) {
        Entry built;
        built.key = key;
        built.pixelScale = std::exp2(static_cast<float>(key.scaleStep) / SCALE_STEPS_PER_OCTAVE);
        float s = built.pixelScale;
        // Tessellated at the screen's scale and winding, so only a rotation and a
        // translation remain per draw and soft edges keep their pixel widths.
        Affine2 frame{s, 0.0f, 0.0f, key.mirrored ? -s : s, 0.0f, 0.0f};
        std::vector<Color32> marks(layerCount);
        for (std::size_t i = 0; i < layerCount; ++i) marks[i] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
        MeshBuilder local;
        tessellate(local, frame, s, marks);
        built.vertices.reserve(local.vertices.size());
        for (const Vertex& v : local.vertices) built.vertices.push_back({v.x, v.y, v.color.r, v.color.a});
        built.indices = std::move(local.indices);
        if (_entries.size() < MAX_ENTRIES) {
            _entries.push_back(std::move(built));
            _last = _entries.size() - 1;
        } else {
            _entries[_next] = std::move(built);
            _last = _next;
            _next = (_next + 1) % MAX_ENTRIES;
        }
        entry = &_entries[_last];
    }

    // What is left of the screen mapping once the entry's own frame is taken out.
    float inv = 1.0f / entry->pixelScale;
    float invY = entry->key.mirrored ? -inv : inv;
    Affine2 rest{m.a * inv, m.b * invY, m.c * inv, m.d * invY, m.tx, m.ty};
    // Grown geometrically by hand: an exact reserve per sprite would copy the whole
    // frame's mesh on every draw. Written through pointers so the loops stay tight.
    const std::size_t base = mesh.vertices.size(), baseIndex = mesh.indices.size();
    const std::size_t nv = entry->vertices.size(), ni = entry->indices.size();
    if (mesh.vertices.capacity() < base + nv) mesh.vertices.reserve(std::max(base + nv, mesh.vertices.capacity() * 2));
    if (mesh.indices.capacity() < baseIndex + ni)
        mesh.indices.reserve(std::max(baseIndex + ni, mesh.indices.capacity() * 2));
    mesh.vertices.resize(base + nv);
    mesh.indices.resize(baseIndex + ni);
    Vertex* out = mesh.vertices.data() + base;
    const CachedVertex* in = entry->vertices.data();
    for (std::size_t i = 0; i < nv; ++i) {
        const CachedVertex& v = in[i];
        Color32 c = colors[v.layer];
        if (v.coverage != 255) c.a = static_cast<std::uint8_t>(c.a * (static_cast<float>(v.coverage) / 255.0f));
        out[i] = {rest.a * v.x + rest.b * v.y + rest.tx, rest.c * v.x + rest.d * v.y + rest.ty, c, 0.0f, 0.0f};
    }
    int* outIndex = mesh.indices.data() + baseIndex;
    const int* inIndex = entry->indices.data();
    const int offset = static_cast<int>(base);
    for (std::size_t i = 0; i < ni; ++i) outIndex[i] = inIndex[i] + offset;
    return true;
}

}  // namespace engine
