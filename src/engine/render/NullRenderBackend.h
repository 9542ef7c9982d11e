#pragma once
// The headless backend: draws nothing and records what it was asked to draw in
// the last frame, so tests can look at it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    struct Call {
        enum class Kind { Geometry, Text, Clip };
        Kind kind = Kind::Geometry;
        std::uint64_t textureId = 0;  // 0: untextured
        int vertexCount = 0;
        int triangleCount = 0;
        std::string text;
        Rect rect;                     // text rectangle, or the geometry's pixel bounds (a box
                                       // around it for shape art filled after collection)
        Color color;
        std::optional<RectInt> clip;   // the clip in force
    };

    void BeginFrame(int width, int height, Color clear) override;
    void SetClip(const RectInt* clip) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    // Takes the bounds from the hints when given instead of visiting every index.
    void DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                  const GeometryHints& hints) override;
    void DrawText(const TextCommand& text) override;
    void EndFrame() override { ++_framesEnded; }

    const std::vector<Call>& calls() const { return _calls; }  // of the last frame
    int width() const { return _width; }
    int height() const { return _height; }
    Color clearColor() const { return _clear; }
    std::uint64_t frames() const { return _framesEnded; }
    int triangleCount() const;
    std::vector<std::string> texts() const;

private:
    void Record(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                const std::optional<Rect>& bounds);

    std::vector<Call> _calls;
    std::optional<RectInt> _clip;
    int _width = 0, _height = 0;
    Color _clear;
    std::uint64_t _framesEnded = 0;
};

}  // namespace engine
