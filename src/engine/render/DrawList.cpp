#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    mesh.Clear();
    items.clear();
    texts.clear();
}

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
    int calls = 0;
    std::optional<RectInt> clip;
    const Texture* texture = nullptr;
    // Every batch is a piece of one array reserved for the whole frame, so none
    // moves while the backend still holds it and none needs copying there.
    _batch.clear();
    _batch.reserve(mesh.indices.size());
    std::size_t batchStart = 0;
    GeometryHints hints;
    hints.lasting = true;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    auto flush = [&]() {
        if (_batch.size() == batchStart) return;
        hints.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
        backend.DrawMesh(texture, mesh.vertices,
                         std::span<const int>(_batch.data() + batchStart, _batch.size() - batchStart), hints);
        ++calls;
        batchStart = _batch.size();
    };
    for (const DrawItem& item : items) {
        if (item.clip != clip) {
            flush();
            clip = item.clip;
            backend.SetClip(clip ? &*clip : nullptr);
        }
        if (item.text >= 0) {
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
        if (_batch.size() == batchStart) {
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
        _batch.insert(_batch.end(), mesh.indices.begin() + item.firstIndex,
                      mesh.indices.begin() + item.firstIndex + item.indexCount);
    }
    flush();
    if (clip) backend.SetClip(nullptr);
    return calls;
}

}  // namespace engine
