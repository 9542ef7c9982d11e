#pragma once
// Renders frames without a display into an SDL_Surface in memory, which can be
// saved as a PNG. By default our own rasteriser draws into the surface; SDL's
// software renderer can be chosen instead (it gives the same picture, far slower).
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class RenderBackend;
class RenderSystem;

class OffscreenRenderer {
public:
    enum class Mode { Rasterizer, SdlSoftware };

    OffscreenRenderer(int width, int height, Mode mode = Mode::Rasterizer);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return _backend != nullptr; }
    // Draws the current state of `system`'s frame.
    void Render(RenderSystem& system);
    // Writes the last rendered frame; false (logged) on failure.
    bool SavePng(const std::string& path) const;
    SDL_Surface* surface() const { return _surface; }
    RenderBackend* backend() const { return _backend.get(); }
    // Text blocks rendered so far (each distinct text once while it stays in use).
    std::uint64_t textRasterizations() const;

private:
    Mode _mode;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<RenderBackend> _backend;
};

}  // namespace engine
