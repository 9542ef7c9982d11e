#pragma once
// Draws frames straight into an ARGB8888 SDL_Surface in memory: our own triangle
// rasteriser (per-vertex colour, bilinear textures, source-over blending, the
// top-left fill rule so triangles sharing an edge never blend it twice) and text
// blocks rasterised once with SDL_ttf and blended in.
//
// It exists because SDL's software renderer spends a temporary surface on every
// blended triangle, which makes a frame of our shape art (a few hundred thousand
// small triangles) take seconds. The frame's commands are kept until EndFrame;
// then every triangle is sorted once into the screen tiles it touches, and the
// tiles are cleared and drawn in parallel by a pool of threads kept between
// frames. Each tile draws its triangles in submission order and every
// pixel's value is computed from absolute coordinates, so the picture does not
// depend on the number of threads.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class SdlTextEngine;
class WorkerPool;

class SurfaceRasterizer : public RenderBackend {
public:
    static constexpr int TILE_SIZE = 64;  // pixels on a side of a screen tile

    // `target` is borrowed and must be ARGB8888. `text` may be nullptr (text is
    // skipped). `threads` 0: WorkerPool::Shared() and the caller; otherwise that
    // many threads in all (at most 16), the caller's included.
    SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text, int threads = 0);
    ~SurfaceRasterizer() override;
    SurfaceRasterizer(const SurfaceRasterizer&) = delete;
    SurfaceRasterizer& operator=(const SurfaceRasterizer&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void SetClip(const RectInt* clip) override;
    // Copies the vertices and indices: they may be the caller's scratch.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    // Keeps pointers instead of copies when `hints.lasting`.
    void DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                  const GeometryHints& hints) override;
    void DrawText(const TextCommand& text) override;
    // Clears the target and draws everything recorded since BeginFrame.
    void EndFrame() override;

    std::uint64_t textRasterizations() const { return _rasterizations; }
    int threads() const { return _threads; }
    // Triangles of the last frame that reached at least one tile.
    std::uint64_t trianglesBinned() const { return _binned; }

private:
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Command {
        enum class Kind { Geometry, Text };
        Kind kind = Kind::Geometry;
        const Texture* texture = nullptr;
        // Borrowed arrays, or (when owned) offsets into _ownedVertices/_ownedIndices
        // resolved at EndFrame, since those grow while the frame is recorded.
        const Vertex* vertices = nullptr;
        const int* indices = nullptr;
        bool owned = false;
        std::size_t firstVertex = 0, firstIndex = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::size_t firstTriangle = 0;  // in the frame's numbering of triangles
        Clip clip;
        SDL_Surface* glyphs = nullptr;
        int x = 0, y = 0;
        Color32 color;
    };
    void Record(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, bool lasting);
    void Bin(int chunk, int chunks, std::size_t triangles);
    void DrawTile(int tile, int chunks);
    void Glyphs(const Command& c, const Clip& clip);
    void Evict();

    SDL_Surface* _target;
    std::shared_ptr<SdlTextEngine> _text;
    int _threads = 1;
    WorkerPool* _workers = nullptr;  // nullptr: everything on the calling thread
    std::unique_ptr<WorkerPool> _ownWorkers;
    Clip _clip;
    std::uint32_t _clearPixel = 0xFF000000u;
    std::vector<Command> _commands;
    std::vector<Vertex> _ownedVertices;
    std::vector<int> _ownedIndices;
    // Tile bins, one list per (chunk of triangles, tile): triangle numbers, and
    // command numbers with the top bit set where the command changes.
    int _tilesX = 0, _tilesY = 0;
    std::vector<std::vector<std::uint32_t>> _bins;
    std::vector<std::uint64_t> _binnedPerChunk;
    std::vector<std::size_t> _tileLoad;  // bin entries per tile
    std::vector<int> _tileOrder;          // tiles in the order they are handed out
    std::uint64_t _binned = 0;
    struct CachedText {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, CachedText> _texts;
    std::uint64_t _frame = 0;
    std::uint64_t _rasterizations = 0;
};

}  // namespace engine
