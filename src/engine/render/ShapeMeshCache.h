#pragma once
// Tessellated shape art kept between frames, so a board full of planks and pins
// costs a transform and a recolour per sprite instead of a fresh tessellation.
//
// An entry holds the art's triangles at one pixel scale, one stretch and one set
// of visible layers, in a frame that differs from the screen only by a rotation
// and a translation. Each vertex remembers its layer and its share of the layer's
// opacity (0 on a soft edge's clear side, less than full on lines thinner than a
// pixel), so "_Load", "_HighlightColor" and the tint recolour it.
//
// Copying gives an empty cache: a copied art may be changed, its cache must not
// follow the original's.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Vertex.h"

namespace engine {

class MeshBuilder;
struct DeferredFill;

class ShapeMeshCache {
public:
    // Layers beyond this many are tessellated every time.
    static constexpr std::size_t MAX_LAYERS = 64;
    static constexpr std::size_t MAX_ENTRIES = 32;

    struct Key {
        Vector2 stretch;                  // the art's stretch factors
        int scaleStep = 0;                // the pixel scale, quantised
        bool mirrored = false;            // the screen mapping flips the winding
        std::uint64_t visibleLayers = 0;  // bit i: layer i is drawn
        const void* layersData = nullptr; // the layer storage it was built from
        std::size_t layerCount = 0;
        bool operator==(const Key&) const = default;
    };
    // Tessellates into `mesh` through `toScreen` with layer i coloured `colors[i]`,
    // art units to pixels at the given pixel scale.
    using Tessellator = std::function<void(MeshBuilder& mesh, const Affine2& toScreen, float pixelScale,
                                           const std::vector<Color32>& colors)>;

    ShapeMeshCache() = default;
    ShapeMeshCache(const ShapeMeshCache&) {}
    ShapeMeshCache& operator=(const ShapeMeshCache&) {
        Clear();
        return *this;
    }
    ShapeMeshCache(ShapeMeshCache&&) noexcept {}
    ShapeMeshCache& operator=(ShapeMeshCache&&) noexcept {
        Clear();
        return *this;
    }

    // Appends the art to `mesh` through `toScreen` from the cache, tessellating the
    // entry first when missing. False when `toScreen` is not a rotation and uniform
    // scale (with or without a mirror): such a mapping changes soft edges' widths,
    // so the caller tessellates directly.
    bool Draw(MeshBuilder& mesh, const Affine2& toScreen, Vector2 stretch, std::uint64_t visibleLayers,
              const void* layersData, std::size_t layerCount, const std::vector<Color32>& colors,
              const Tessellator& tessellate);
    void Clear() {
        _entries.clear();
        _next = 0;
    }
    std::size_t size() const { return _entries.size(); }

private:
    struct CachedVertex {
        float x = 0.0f, y = 0.0f;
        std::uint8_t layer = 0;
        std::uint8_t coverage = 255;  // the share of the layer's alpha, 0..255
    };
    struct Geometry {
        std::vector<CachedVertex> vertices;
        std::vector<int> indices;
    };
    struct Entry {
        Key key;
        float pixelScale = 1.0f;
        // Shared with fills still queued in a mesh, which may outlive the entry.
        std::shared_ptr<const Geometry> geometry;
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;  // of the vertices
    };
    static void Fill(const DeferredFill& job, const Color32* colors, Vertex* vertices, int* indices);
    std::vector<Entry> _entries;
    std::size_t _next = 0;  // the entry replaced next once full
    std::size_t _last = 0;  // the entry hit last, looked at first
};

}  // namespace engine
