#include "engine/backend/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/BackendServices.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SurfaceRasterizer.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, Mode mode) : _mode(mode) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Log::Error(Str("Screenshot: no surface of ", width, "x", height, ": ", SDL_GetError()));
        return;
    }
    if (mode == Mode::Rasterizer) {
        _backend = std::make_unique<SurfaceRasterizer>(_surface, BackendServices::text());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(Str("Screenshot: no software renderer: ", SDL_GetError()));
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _backend = std::make_unique<SdlRenderBackend>(_renderer, BackendServices::text());
}

OffscreenRenderer::~OffscreenRenderer() {
    _backend.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Render(RenderSystem& system) {
    if (!_backend) return;
    system.RenderFrame(*_backend);
    if (_renderer) SDL_RenderPresent(_renderer);
}

std::uint64_t OffscreenRenderer::textRasterizations() const {
    if (auto* r = dynamic_cast<SurfaceRasterizer*>(_backend.get())) return r->textRasterizations();
    if (auto* s = dynamic_cast<SdlRenderBackend*>(_backend.get())) return s->textRasterizations();
    return 0;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!_surface) return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log::Error(Str("Screenshot '", path, "' could not be written: ", IMG_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
