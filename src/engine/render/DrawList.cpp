/*
 * Turns a frame's recorded items into backend calls. Sort puts the items in drawing order; Submit
 * follows whatever order they are in, lays their indices end to end in one array, then walks them
 * again and merges neighbours with the same clip and texture into one DrawMesh. Items refer to the
 * mesh and the texts by position, so Clear empties all three together. Submit is const but reuses
 * `_places` and `_batch` between calls, so two threads must not submit the same list at once.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

// Fewer indices than this are copied into the batches on the calling thread.
constexpr std::size_t PARALLEL_COPY_INDICES = 65536;

}  // namespace

void DrawList::Clear() {
    mesh.Clear();
    items.clear();
    texts.clear();
}

// Only pass 0 compares layer, order, z and source; other passes go by sequence alone. The larger z
// comes first, so z 2 is drawn before z 1.
bool DrawList::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.pass == 0) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        if (a.source != b.source) return a.source < b.source;
    }
    return a.sequence < b.sequence;
}

void DrawList::Sort() { std::stable_sort(items.begin(), items.end(), DrawsBefore); }

int DrawList::Submit(RenderBackend& backend) const {
    // Every batch is a piece of one array sized for the whole frame, so none moves
    // while the backend still holds it and none needs copying there. Each item's
    // place in it is known up front, so the items are copied in on every core.
    std::size_t total = 0;
    _places.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Texts and empty items take no room: 6 indices, a text, then 12 indices get places 0, 6
        // and 6, with a total of 18.
        _places[i] = total;
        if (items[i].text < 0 && items[i].indexCount > 0) total += static_cast<std::size_t>(items[i].indexCount);
    }
    if (_batchCapacity < total) {
        _batch.reset(new int[total]);  // left uninitialised: every slot is written below
        _batchCapacity = total;
    }
    auto copy = [this](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const DrawItem& item = items[i];
            if (item.text >= 0 || item.indexCount <= 0) continue;
            std::copy_n(mesh.indices.begin() + item.firstIndex, item.indexCount, _batch.get() + _places[i]);
        }
    };
    if (total < PARALLEL_COPY_INDICES) {
        copy(0, items.size());
    } else {
        WorkerPool& pool = WorkerPool::Shared();
        const std::size_t pieces = static_cast<std::size_t>(pool.count() + 1) * 4;
        // Rounded up so the pieces cover every item: 100 items in 16 pieces give steps of 7. The
        // last piece would start at 105, so both ends are clamped and it copies nothing.
        const std::size_t step = (items.size() + pieces - 1) / pieces;
        pool.Run(static_cast<int>(pieces), [&](int piece) {
            std::size_t from = static_cast<std::size_t>(piece) * step;
            copy(std::min(from, items.size()), std::min(from + step, items.size()));
        });
    }

    int calls = 0;
    std::optional<RectInt> clip;
    const Texture* texture = nullptr;
    std::size_t batchStart = 0, batchEnd = 0;
    GeometryHints hints;
    hints.lasting = true;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // The next batch starts where this one ended, which works because the places leave no gaps.
    auto flush = [&]() {
        if (batchEnd == batchStart) return;
        hints.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
        backend.DrawMesh(texture, mesh.vertices, std::span<const int>(_batch.get() + batchStart, batchEnd - batchStart),
                         hints);
        ++calls;
        batchStart = batchEnd;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.clip != clip) {
            // The pending batch belongs to the old clip, so it must go out before the clip
            // changes.
            flush();
            clip = item.clip;
            backend.SetClip(clip ? &*clip : nullptr);
        }
        if (item.text >= 0) {
            // Drawn first so the text keeps its place among the shapes.
            flush();
            backend.DrawText(texts[static_cast<std::size_t>(item.text)]);
            ++calls;
            continue;
        }
        if (item.indexCount <= 0) continue;
        if (item.texture != texture) {
            flush();
            texture = item.texture;
        }
        // The first item sets the box outright; merging would stretch it over the previous batch's
        // area.
        if (batchEnd == batchStart) {
            x0 = item.bounds.x;
            y0 = item.bounds.y;
            x1 = item.bounds.xMax();
            y1 = item.bounds.yMax();
        } else {
            x0 = std::min(x0, item.bounds.x);
            y0 = std::min(y0, item.bounds.y);
            x1 = std::max(x1, item.bounds.xMax());
            y1 = std::max(y1, item.bounds.yMax());
        }
        batchEnd = _places[i] + static_cast<std::size_t>(item.indexCount);
    }
    flush();
    // Leaves the backend unclipped for whatever is drawn next.
    if (clip) backend.SetClip(nullptr);
    return calls;
}

}  // namespace engine
