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
    _batch.clear();
    auto flush = [&]() {
        if (_batch.empty()) return;
        backend.DrawGeometry(texture, mesh.vertices, _batch);
        ++calls;
        _batch.clear();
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
        _batch.insert(_batch.end(), mesh.indices.begin() + item.firstIndex,
                      mesh.indices.begin() + item.firstIndex + item.indexCount);
    }
    flush();
    if (clip) backend.SetClip(nullptr);
    return calls;
}

}  // namespace engine
