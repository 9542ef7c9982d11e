#pragma once
// Draws frames straight into an ARGB8888 SDL_Surface in memory: our own triangle
// rasteriser (per-vertex colour, bilinear textures, source-over blending, the
// top-left fill rule so triangles sharing an edge never blend it twice) and
// SDL_ttf text blocks blitted with SDL.
//
// It exists because SDL's software renderer spends a temporary surface on every
// blended triangle, which makes a frame of our shape art (a few hundred thousand
// small triangles) take seconds; this draws the same frame in milliseconds.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class SdlTextEngine;

class SurfaceRasterizer : public RenderBackend {
public:
    // `target` is borrowed and must be ARGB8888. `text` may be nullptr (text is skipped).
    SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text);
    ~SurfaceRasterizer() override;
    SurfaceRasterizer(const SurfaceRasterizer&) = delete;
    SurfaceRasterizer& operator=(const SurfaceRasterizer&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void SetClip(const RectInt* clip) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextCommand& text) override;
    void EndFrame() override;

    std::uint64_t textRasterizations() const { return _rasterizations; }

private:
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);
    void Evict();

    SDL_Surface* _target;
    std::shared_ptr<SdlTextEngine> _text;
    int _cx0 = 0, _cy0 = 0, _cx1 = 0, _cy1 = 0;  // clip, half-open
    struct CachedText {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, CachedText> _texts;
    std::uint64_t _frame = 0;
    std::uint64_t _rasterizations = 0;
};

}  // namespace engine
