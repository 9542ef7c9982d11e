#pragma once
// Renders frames without a display: SDL's software renderer drawing into a
// surface in memory, which can be saved as a PNG.
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class RenderSystem;
class SdlRenderBackend;

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return _renderer != nullptr; }
    // Draws the current state of `system`'s frame.
    void Render(RenderSystem& system);
    // Writes the last rendered frame; false (logged) on failure.
    bool SavePng(const std::string& path) const;
    SDL_Surface* surface() const { return _surface; }
    SdlRenderBackend* backend() const { return _backend.get(); }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
};

}  // namespace engine
