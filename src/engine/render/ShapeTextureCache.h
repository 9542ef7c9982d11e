#pragma once
// Shape art baked into the shared ShapeAtlas, one entry per look: the art's
// stretch, its pixel scale along each of its axes (in eighths of an octave) and
// the colours of its layers. A draw is then one textured quad, rotated, mirrored
// and scaled the last few per cent by the backend's filtering; the soft edges are
// inside the texture, drawn by the same triangles as before, once.
//
// A look is baked once it holds still: the first time it is asked for it is drawn
// as triangles, and it is baked when asked for again in the next frame. A sprite
// growing or shrinking in a tween changes scale every frame and stays triangles
// until it comes to rest, instead of filling the atlas with sizes shown once.
// While the same look is baked a step or two away (a camera zooming slowly), that
// bake is drawn instead, and the look's own waits until it has held for longer.
//
// The renderer's tint multiplies the quad's vertex colour, so a tinted or fading
// sprite needs no bake of its own; whoever bakes the tint in (art whose fixed
// layers must not take it) passes white instead.
//
// Copying gives an empty cache, as ShapeMeshCache does.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/Vertex.h"

namespace engine {

class MeshBuilder;

class ShapeTextureCache {
public:
    static constexpr float SCALE_STEPS_PER_OCTAVE = 16.0f;
    // Transparent texels kept around the art, so its edges filter to nothing (the
    // soft edges themselves are already inside the art's triangles).
    static constexpr int MARGIN = 1;
    // More looks than this (a long run through every load) start the cache afresh.
    static constexpr std::size_t MAX_ENTRIES = 1024;
    // Frames in a row a new look is asked for before it is baked: with nothing
    // near to stand in for it, and with a bake a step or two away.
    static constexpr int SETTLE_FRAMES = 2;
    static constexpr int SETTLE_FRAMES_NEARBY = 12;

    ShapeTextureCache() = default;
    ShapeTextureCache(const ShapeTextureCache&) {}
    ShapeTextureCache& operator=(const ShapeTextureCache&) {
        Clear();
        return *this;
    }
    ShapeTextureCache(ShapeTextureCache&&) noexcept {}
    ShapeTextureCache& operator=(ShapeTextureCache&&) noexcept {
        Clear();
        return *this;
    }

    // Appends the art as a quad through `toScreen` coloured `vertexColor`, baking
    // it first when this look is not in the atlas; `colors` are its layers'
    // colours (alpha 0: not drawn). False when it cannot be drawn that way now:
    // `toScreen` skews, the art is too large on screen, the frame's bake allowance
    // is spent, or the mesh's item already draws from another texture. The
    // caller then draws triangles.
    bool Draw(MeshBuilder& mesh, const Affine2& toScreen, Vector2 stretch, const std::vector<Color32>& colors,
              Color32 vertexColor, const ShapeMeshCache::Tessellator& tessellate);
    void Clear() {
        _entries.clear();
        _seen.clear();
    }
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        Vector2 stretch;
        int stepX = 0, stepY = 0;
        std::vector<Color32> colors;
        bool drawable = true;       // false: too large to bake, drawn as triangles
        bool empty = false;         // nothing of it shows at this size
        ShapeAtlas::Region region;
        float originX = 0.0f, originY = 0.0f;  // the art's origin in the region, texels
        float scaleX = 1.0f, scaleY = 1.0f;    // texels per art unit
    };
    bool Matches(const Entry& e, Vector2 stretch, int stepX, int stepY, const std::vector<Color32>& colors) const;
    bool Bake(Entry& e, const ShapeMeshCache::Tessellator& tessellate);

    std::unordered_map<std::uint64_t, Entry> _entries;
    // Looks asked for but not baked yet, by key.
    struct Sighting {
        std::uint64_t lastFrame = 0;
        int frames = 0;  // in a row, up to lastFrame
    };
    std::unordered_map<std::uint64_t, Sighting> _seen;
};

}  // namespace engine
