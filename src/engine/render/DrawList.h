#pragma once
// One frame's drawing: every renderer's triangles in one mesh, the items that
// slice it, and the text blocks, sorted and then handed to a backend.
//
// World items draw back to front by sorting layer, then order in layer, then depth:
// a larger z is farther away and drawn first (smaller z is nearer, drawn later),
// then creation order. Interface items (pass > 0) follow all world items, by pass
// (backdrop canvases take passes below 0 and come before them)
// and then in the order they were added (hierarchy order).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;

struct DrawItem {
    int pass = 0;          // 0 world; interface passes above
    int layer = 0;         // sorting layer value
    int order = 0;         // order in layer
    float z = 0.0f;
    std::uint64_t source = 0;   // instance id of the renderer's object
    std::uint32_t sequence = 0; // order of addition
    int firstIndex = 0;
    int indexCount = 0;
    int text = -1;              // index into texts, for a text item
    const Texture* texture = nullptr;
    std::optional<RectInt> clip;
    Rect bounds;                // pixel bounds of its vertices (geometry items); for shape
                                // art filled after collection, a box around them
};

class DrawList {
public:
    MeshBuilder mesh;
    std::vector<DrawItem> items;
    std::vector<TextCommand> texts;

    void Clear();
    void Sort();
    // Draws the sorted items; neighbours with the same texture and clip go out as
    // one geometry call, whose arrays stay put until the next Clear or Submit.
    // Returns the number of backend calls made.
    int Submit(RenderBackend& backend) const;
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

private:
    mutable std::unique_ptr<int[]> _batch;  // the sorted items' indices, batch after batch
    mutable std::size_t _batchCapacity = 0;
    mutable std::vector<std::size_t> _places;  // each item's first slot in _batch
};

}  // namespace engine
