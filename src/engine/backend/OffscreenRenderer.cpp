/*
 * Owns a surface in memory and a backend that draws into it, and encodes the surface as a PNG. The
 * constructor stops at the first failure and leaves no backend, which ok() reports and Render
 * takes as nothing to do. SavePng needs only the surface, so it saves whatever pixels are there.
 * The picture is encoded into a byte vector first and goes to the file in a second step.
 */
#include "engine/backend/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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
    // The backend goes first: SdlRenderBackend's destructor destroys textures that belong to
    // _renderer, and the renderer in turn draws into _surface.
    _backend.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Render(RenderSystem& system) {
    if (!_backend) return;
    system.RenderFrame(*_backend);
    // SDL may queue draw calls; presenting flushes them into the surface before SavePng reads it.
    // In Rasterizer mode _renderer is null.
    if (_renderer) SDL_RenderPresent(_renderer);
}

std::uint64_t OffscreenRenderer::textRasterizations() const {
    if (auto* r = dynamic_cast<SurfaceRasterizer*>(_backend.get())) return r->textRasterizations();
    if (auto* s = dynamic_cast<SdlRenderBackend*>(_backend.get())) return s->textRasterizations();
    return 0;
}

namespace {

// An SDL stream that collects what is written to it, so the picture is encoded
// whole before a single byte goes to the file.
SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // The stream only borrows the vector, which must outlive it.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    // Bytes are only ever appended, so the current position and the end are both the size; the
    // offset is ignored and an absolute seek is refused with -1.
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The encoder only ever asks where it is.
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(out->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const unsigned char*>(data);
        out->insert(out->end(), p, p + size * count);
        // SDL expects the number of objects written, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!_surface) return false;
    std::vector<unsigned char> png;
    SDL_RWops* rw = MemoryWriter(png);
    // The 1 hands the stream over: the encoder closes it, which runs the close callback above and
    // frees it.
    if (!rw || IMG_SavePNG_RW(_surface, rw, 1) != 0) {
        Log::Error(Str("Screenshot '", path, "' could not be encoded: ", IMG_GetError()));
        return false;
    }
    // Every step of the write is checked: a full disk must not leave a cut-off
    // picture behind a run that says it wrote it.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error(Str("Screenshot '", path, "' could not be written: ", std::strerror(errno)));
        return false;
    }
    // The flush pushes out what fwrite only buffered, so a full disk can show up here; after a
    // short write it is skipped.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Kept now because fclose may overwrite errno.
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // If the write went through, the call that failed was fclose, so errno is its own;
        // otherwise the saved code tells the cause.
        Log::Error(Str("Screenshot '", path, "' could not be written: ", std::strerror(written ? errno : error)));
        // Only a plain file is ours to take back; the path may name a device.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace engine
