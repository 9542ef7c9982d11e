#pragma once
// Draws frames straight into an ARGB8888 SDL_Surface in memory: our own triangle
// rasteriser (per-vertex colour, bilinear textures, source-over blending, the
// top-left fill rule so triangles sharing an edge never blend it twice) and text
// blocks rasterised once with SDL_ttf and blended in.
//
// It exists because SDL's software renderer spends a temporary surface on every
// blended triangle, which makes a frame of our shape art (a few hundred thousand
// small triangles) take seconds. The frame's commands are kept until EndFrame and
// then drawn in horizontal bands on several threads; each band draws every command
// in order, so the picture does not depend on the number of threads.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class SdlTextEngine;

class SurfaceRasterizer : public RenderBackend {
public:
    // `target` is borrowed and must be ARGB8888. `text` may be nullptr (text is
    // skipped). `threads` 0: one per hardware thread (at most 16).
    SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text, int threads = 0);
    ~SurfaceRasterizer() override;
    SurfaceRasterizer(const SurfaceRasterizer&) = delete;
    SurfaceRasterizer& operator=(const SurfaceRasterizer&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void SetClip(const RectInt* clip) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextCommand& text) override;
    // Draws everything recorded since BeginFrame.
    void EndFrame() override;

    std::uint64_t textRasterizations() const { return _rasterizations; }
    int threads() const { return _threads; }

private:
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Command {
        enum class Kind { Geometry, Text };
        Kind kind = Kind::Geometry;
        const Texture* texture = nullptr;
        const Vertex* vertices = nullptr;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        Clip clip;
        SDL_Surface* glyphs = nullptr;
        int x = 0, y = 0;
        Color32 color;
    };
    void Execute(int bandY0, int bandY1);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, const Clip& clip);
    void Glyphs(const Command& c, const Clip& clip);
    void Evict();

    SDL_Surface* _target;
    std::shared_ptr<SdlTextEngine> _text;
    int _threads = 1;
    Clip _clip;
    std::vector<Command> _commands;
    std::vector<int> _indices;
    struct CachedText {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, CachedText> _texts;
    std::uint64_t _frame = 0;
    std::uint64_t _rasterizations = 0;
};

}  // namespace engine
