/*
 * Replays tessellated shape geometry under a new rotation and translation. Draw reduces the screen
 * mapping to a key, finds or builds the matching entry, then grows the mesh by the entry's size.
 * Fill writes that new stretch, either at once or later from a queued job; it needs only the job,
 * its geometry and the colours, no cache state. Every refusal in Draw comes before the mesh is
 * touched, so the caller can still draw the art another way.
 */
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
    // The visibility mask has one bit per layer, and a layer's index must also fit the byte that
    // carries it through tessellation.
    if (layerCount > MAX_LAYERS) return false;
    // Rows of a rotation times a uniform scale are orthogonal and of equal length.
    float rowA = m.a * m.a + m.b * m.b;
    float rowC = m.c * m.c + m.d * m.d;
    float det = m.a * m.d - m.b * m.c;
    // For a similarity the determinant's size is the scale squared, and its sign tells a mirror.
    float scale2 = std::fabs(det);
    // Written negated so that a NaN is refused along with a collapsed mapping.
    if (!(scale2 > 1e-12f)) return false;
    if (std::fabs(rowA - rowC) > SIMILARITY_TOLERANCE * scale2 ||
        std::fabs(m.a * m.c + m.b * m.d) > SIMILARITY_TOLERANCE * scale2)
        return false;

    Key key;
    key.stretch = stretch;
    // Steps are logarithmic: scale 2 gives step 65536, scale 0.5 gives -65536. Rounding is off by
    // at most half a step, about 0.005 pixel across 1000.
    key.scaleStep = static_cast<int>(std::lround(std::log2(std::sqrt(scale2)) * SCALE_STEPS_PER_OCTAVE));
    key.mirrored = det < 0.0f;
    key.visibleLayers = visibleLayers;
    // Compared by address only, so layers edited in place keep matching the old entry until Clear
    // is called.
    key.layersData = layersData;
    key.layerCount = layerCount;

    Entry* entry = nullptr;
    // Clear leaves _last as it was, so it may point past the end here.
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
        // Taken from the rounded step, not the caller's exact scale, so the entry is the same
        // whichever sprite asks first.
        built.pixelScale = std::exp2(static_cast<float>(key.scaleStep) / SCALE_STEPS_PER_OCTAVE);
        float s = built.pixelScale;
        // Tessellated at the screen's scale and winding, so only a rotation and a
        // translation remain per draw and soft edges keep their pixel widths.
        Affine2 frame{s, 0.0f, 0.0f, key.mirrored ? -s : s, 0.0f, 0.0f};
        std::vector<Color32> marks(layerCount);
        for (std::size_t i = 0; i < layerCount; ++i) marks[i] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
        MeshBuilder local;
        tessellate(local, frame, s, marks);
        auto geometry = std::make_shared<Geometry>();
        geometry->vertices.reserve(local.vertices.size());
        for (const Vertex& v : local.vertices) geometry->vertices.push_back({v.x, v.y, v.color.r, v.color.a});
        if (!geometry->vertices.empty()) {
            built.minX = built.maxX = geometry->vertices.front().x;
            built.minY = built.maxY = geometry->vertices.front().y;
        }
        for (const CachedVertex& v : geometry->vertices) {
            built.minX = std::min(built.minX, v.x);
            built.maxX = std::max(built.maxX, v.x);
            built.minY = std::min(built.minY, v.y);
            built.maxY = std::max(built.maxY, v.y);
        }
        geometry->indices = std::move(local.indices);
        built.geometry = std::move(geometry);
        if (_entries.size() < MAX_ENTRIES) {
            _entries.push_back(std::move(built));
            _last = _entries.size() - 1;
        } else {
            // Slots are replaced in the order they were filled, however recently they were hit.
            _entries[_next] = std::move(built);
            _last = _next;
            _next = (_next + 1) % MAX_ENTRIES;
        }
        entry = &_entries[_last];
    }

    // What is left of the screen mapping once the entry's own frame is taken out.
    float inv = 1.0f / entry->pixelScale;
    // Dividing by the frame scales the columns: a mapping {50, 0, 0, -50} over a mirrored entry of
    // scale 50 leaves the identity.
    float invY = entry->key.mirrored ? -inv : inv;
    Affine2 rest{m.a * inv, m.b * invY, m.c * inv, m.d * invY, m.tx, m.ty};
    // Grown geometrically by hand: an exact reserve per sprite would copy the whole
    // frame's mesh on every draw. Written through pointers so the loops stay tight.
    const std::size_t base = mesh.vertices.size(), baseIndex = mesh.indices.size();
    const std::size_t nv = entry->geometry->vertices.size(), ni = entry->geometry->indices.size();
    if (mesh.vertices.capacity() < base + nv) mesh.vertices.reserve(std::max(base + nv, mesh.vertices.capacity() * 2));
    if (mesh.indices.capacity() < baseIndex + ni)
        mesh.indices.reserve(std::max(baseIndex + ni, mesh.indices.capacity() * 2));
    mesh.vertices.resize(base + nv);
    mesh.indices.resize(baseIndex + ni);
    const int offset = static_cast<int>(base);

    DeferredFill job;
    job.fill = &ShapeMeshCache::Fill;
    job.source = entry->geometry;
    job.transform = rest;
    job.firstVertex = offset;
    job.vertexCount = static_cast<int>(nv);
    job.firstIndex = static_cast<int>(baseIndex);
    job.indexCount = static_cast<int>(ni);
    if (!mesh.deferFills) {
        Fill(job, colors.data(), mesh.vertices.data() + base, mesh.indices.data() + baseIndex);
        return true;
    }
    // Kept as an index, which stays valid when the colour list grows and moves.
    job.firstColor = static_cast<int>(mesh.deferredColors.size());
    mesh.deferredColors.insert(mesh.deferredColors.end(), colors.begin(), colors.end());
    // The vertices are not written yet, so the bounds come from the entry's box. Turned, they may
    // be looser than the art: a 2 by 2 box at 45 degrees gives about 2.83 each way.
    const Vector2 corners[4] = {rest.Apply({entry->minX, entry->minY}), rest.Apply({entry->maxX, entry->minY}),
                                rest.Apply({entry->maxX, entry->maxY}), rest.Apply({entry->minX, entry->maxY})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vector2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    job.bounds = {x0, y0, x1 - x0, y1 - y0};
    mesh.deferred.push_back(std::move(job));
    return true;
}

// The three pointers start at the job's own colours, vertices and indices, not at the mesh's
// beginning.
void ShapeMeshCache::Fill(const DeferredFill& job, const Color32* colors, Vertex* vertices, int* indices) {
    const auto& geometry = *static_cast<const Geometry*>(job.source.get());
    const Affine2& m = job.transform;
    const std::size_t n = static_cast<std::size_t>(job.vertexCount);
    const CachedVertex* in = geometry.vertices.data();
    for (std::size_t i = 0; i < n; ++i) {
        const CachedVertex& v = in[i];
        Color32 c = colors[v.layer];
        // Alpha 200 at coverage 128 becomes 100.
        if (v.coverage != 255) c.a = static_cast<std::uint8_t>(c.a * (static_cast<float>(v.coverage) / 255.0f));
        vertices[i] = {m.a * v.x + m.b * v.y + m.tx, m.c * v.x + m.d * v.y + m.ty, c, 0.0f, 0.0f};
    }
    const int* inIndex = geometry.indices.data();
    const std::size_t ni = static_cast<std::size_t>(job.indexCount);
    // Cached indices count from the entry's first vertex: index 2 in a job starting at vertex 100
    // becomes 102.
    for (std::size_t i = 0; i < ni; ++i) indices[i] = inIndex[i] + job.firstVertex;
}

}  // namespace engine
