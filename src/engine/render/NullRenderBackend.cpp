/*
 * Stands in for a drawing backend by turning each clip, geometry and text request into a Call in
 * one ordered log. SetClip keeps the current clip, which is copied into later geometry and text
 * records, so a record can be read without replaying those before it. BeginFrame empties the log
 * and lifts the clip, so a frame's calls stay readable after EndFrame until the next frame begins.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

void NullRenderBackend::BeginFrame(int width, int height, Color clear) {
    _calls.clear();
    _clip.reset();
    _width = width;
    _height = height;
    _clear = clear;
}

void NullRenderBackend::SetClip(const RectInt* clip) {
    if (clip) {
        _clip = *clip;
    } else {
        _clip.reset();
    }
    // Clip changes are logged as well, including removals, which have an empty clip.
    Call c;
    c.kind = Call::Kind::Clip;
    c.clip = _clip;
    _calls.push_back(c);
}

void NullRenderBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    Record(texture, vertices, indices, std::nullopt);
}

void NullRenderBackend::DrawMesh(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, const GeometryHints& hints) {
    Record(texture, vertices, indices, hints.bounds);
}

void NullRenderBackend::Record(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                               const std::optional<Rect>& bounds) {
    Call c;
    c.kind = Call::Kind::Geometry;
    c.textureId = texture ? texture->id() : 0;
    c.vertexCount = static_cast<int>(vertices.size());
    c.triangleCount = static_cast<int>(indices.size() / 3);
    c.clip = _clip;
    // Given bounds are recorded as they are, so they may be larger than the box the vertices
    // really fill.
    if (!indices.empty() && bounds) {
        c.rect = *bounds;
    } else if (!indices.empty()) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // Only vertices that an index refers to widen the box.
        for (int i : indices) {
            const Vertex& v = vertices[static_cast<std::size_t>(i)];
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        c.rect = {x0, y0, x1 - x0, y1 - y0};
    }
    if (!indices.empty()) {
        // One colour stands for the whole call: that of the first indexed vertex, scaled from
        // 0..255 to 0..1. Without indices the colour and rect keep their defaults.
        const Color32& first = vertices[static_cast<std::size_t>(indices[0])].color;
        c.color = {first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, first.a / 255.0f};
    }
    _calls.push_back(std::move(c));
}

void NullRenderBackend::DrawText(const TextCommand& text) {
    Call c;
    c.kind = Call::Kind::Text;
    c.text = text.text;
    c.rect = text.rect;
    c.color = text.color;
    c.clip = _clip;
    _calls.push_back(std::move(c));
}

int NullRenderBackend::triangleCount() const {
    int n = 0;
    // Text and clip calls have a count of zero, so they need no filtering.
    for (const auto& c : _calls) n += c.triangleCount;
    return n;
}

std::vector<std::string> NullRenderBackend::texts() const {
    std::vector<std::string> out;
    for (const auto& c : _calls) {
        if (c.kind == Call::Kind::Text) out.push_back(c.text);
    }
    return out;
}

}  // namespace engine
