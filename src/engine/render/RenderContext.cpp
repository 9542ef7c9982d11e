/*
 * Turns the triangles renderers add to one shared mesh into separate draw items. BeginItem marks
 * where the mesh ends; EndItem takes what was added since, measures it, and either records an item
 * or cuts the mesh back to the mark. Pass and clip are copied when an item begins, so they must be
 * set before that.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

namespace engine {

void RenderContext::BeginItem(int layer, int order, float z, const Texture* texture, std::uint64_t source) {
    // Items are consecutive index ranges, so one still open has to end before the next begins.
    if (_open) EndItem();
    _open = true;
    _item = DrawItem{};
    _item.pass = pass;
    _item.layer = layer;
    _item.order = order;
    _item.z = z;
    _item.source = source;
    _item.texture = texture;
    _item.clip = clip;
    mesh().texture = texture;
    _item.firstIndex = mesh().indexCount();
    _firstVertex = mesh().vertexCount();
}

void RenderContext::EndItem() {
    if (!_open) return;
    _open = false;
    MeshBuilder& m = mesh();
    // Shape art may have bound its atlas page while the item was drawn.
    _item.texture = m.texture;
    m.texture = nullptr;
    _item.indexCount = m.indexCount() - _item.firstIndex;
    if (_item.indexCount <= 0) return;
    // Vertices still to be filled count by the box they will lie in, the others
    // one by one.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto exact = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Vertex& v = m.vertices[i];
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    };
    // Walks back to the first deferred fill that belongs to this item.
    std::size_t pending = m.deferred.size();
    while (pending > 0 && m.deferred[pending - 1].firstVertex >= _firstVertex) --pending;
    std::size_t cursor = static_cast<std::size_t>(_firstVertex);
    for (std::size_t j = pending; j < m.deferred.size(); ++j) {
        const DeferredFill& job = m.deferred[j];
        // Reads only the finished vertices between fills: with an item from vertex 100 and a fill
        // over 104 to 111, it reads 100 to 103 and goes on at 112.
        exact(cursor, static_cast<std::size_t>(job.firstVertex));
        x0 = std::min(x0, job.bounds.x);
        y0 = std::min(y0, job.bounds.y);
        x1 = std::max(x1, job.bounds.xMax());
        y1 = std::max(y1, job.bounds.yMax());
        cursor = static_cast<std::size_t>(job.firstVertex + job.vertexCount);
    }
    exact(cursor, m.vertices.size());
    bool outside = x1 < 0.0f || y1 < 0.0f || x0 > static_cast<float>(_view.width) ||
                   y0 > static_cast<float>(_view.height);
    if (clip) {
        outside = outside || x1 < static_cast<float>(clip->x) || y1 < static_cast<float>(clip->y) ||
                  x0 > static_cast<float>(clip->x + clip->width) || y0 > static_cast<float>(clip->y + clip->height);
    }
    if (outside) {
        // The item is the last thing in the mesh, so shortening the arrays removes just its data.
        // Its deferred fills must go too, or they would refer to vertices that no longer exist.
        m.vertices.resize(static_cast<std::size_t>(_firstVertex));
        m.indices.resize(static_cast<std::size_t>(_item.firstIndex));
        if (pending < m.deferred.size()) {
            m.deferredColors.resize(static_cast<std::size_t>(m.deferred[pending].firstColor));
            m.deferred.resize(pending);
        }
        return;
    }
    _item.bounds = {x0, y0, x1 - x0, y1 - y0};
    _item.sequence = static_cast<std::uint32_t>(_list.items.size());
    _list.items.push_back(_item);
}

void RenderContext::AddText(TextCommand text, std::uint64_t source, int layer, int order, float z) {
    // An open item ends even when the text below turns out to be invisible and is skipped.
    if (_open) EndItem();
    if (text.text.empty() || text.color.a <= 0.0f) return;
    DrawItem item;
    item.pass = pass;
    item.layer = layer;
    item.order = order;
    item.z = z;
    item.source = source;
    item.clip = clip;
    // The index is taken before the push, so it is the place the text is about to get.
    item.text = static_cast<int>(_list.texts.size());
    item.sequence = static_cast<std::uint32_t>(_list.items.size());
    _list.texts.push_back(std::move(text));
    _list.items.push_back(item);
}

}  // namespace engine
