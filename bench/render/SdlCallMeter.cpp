/*
 * Stands in for SDL's drawing and texture-update entry points, so that calls from the rest of the
 * program land here first. Each wrapper looks up SDL's own function once, bumps the shared
 * counters, then forwards its arguments unchanged and returns SDL's result. A scope timer around
 * the forwarded call adds its duration to the same totals, which callers read through one
 * accessor.
 */
#include "SdlCallMeter.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Plain constant defaults, so the totals are ready before any code can make a call. Nothing resets
// them; they only grow.
SdlCalls totals;

// SDL's own definition of `name`, the next one after this program's.
template <typename Fn>
Fn Real(const char* name) {
    // RTLD_NEXT skips this program's own symbol; a default lookup could find the wrapper again and
    // recurse without end.
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "SdlCallMeter: SDL has no %s\n", name);
        std::abort();
    }
    // The cast is unchecked, so each wrapper's Fn has to match SDL's signature exactly.
    return reinterpret_cast<Fn>(f);
}

// Adds the wall time of its scope to the totals.
class Timed {
public:
    Timed() : _start(std::chrono::steady_clock::now()) {}
    // Runs after the wrapper's return expression is evaluated, so the whole SDL call falls inside
    // the measured interval.
    ~Timed() { totals.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }
    // A copy would add the same interval a second time on its destruction.
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace

// The reference is to the live totals: to measure a stretch, copy them before and after and
// subtract, as RunOnce does.
const SdlCalls& SdlCallTotals() { return totals; }

}  // namespace bench

using bench::Real;
using bench::Timed;
using bench::totals;

extern "C" {

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices,
                       const int* indices, int numIndices) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    // Resolved on the first call only, and before the timer starts, so the lookup never counts as
    // SDL's time.
    static const Fn real = Real<Fn>("SDL_RenderGeometry");
    ++totals.draws;
    // A quad with 4 vertices and 6 indices adds 6; the same quad as 6 unindexed vertices also adds
    // 6, so both forms compare.
    totals.indices += static_cast<std::uint64_t>(indices ? numIndices : numVertices);
    Timed timed;
    return real(renderer, texture, vertices, numVertices, indices, numIndices);
}

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xyStride,
                          const SDL_Color* color, int colorStride, const float* uv, int uvStride, int numVertices,
                          const void* indices, int numIndices, int sizeIndices) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int, const float*, int, int,
                       const void*, int, int);
    static const Fn real = Real<Fn>("SDL_RenderGeometryRaw");
    ++totals.draws;
    // sizeIndices is the byte width of one index, not a count, so it stays out of the sum.
    totals.indices += static_cast<std::uint64_t>(indices ? numIndices : numVertices);
    Timed timed;
    return real(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride, numVertices, indices, numIndices,
                sizeIndices);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
    static const Fn real = Real<Fn>("SDL_RenderCopy");
    ++totals.draws;
    Timed timed;
    return real(renderer, texture, source, destination);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* destination) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
    static const Fn real = Real<Fn>("SDL_RenderCopyF");
    ++totals.draws;
    Timed timed;
    return real(renderer, texture, source, destination);
}

int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                     const SDL_Rect* destination, const double angle, const SDL_Point* center,
                     const SDL_RendererFlip flip) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double, const SDL_Point*,
                       SDL_RendererFlip);
    static const Fn real = Real<Fn>("SDL_RenderCopyEx");
    ++totals.draws;
    Timed timed;
    return real(renderer, texture, source, destination, angle, center, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_FRect* destination, const double angle, const SDL_FPoint* center,
                      const SDL_RendererFlip flip) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                       SDL_RendererFlip);
    static const Fn real = Real<Fn>("SDL_RenderCopyExF");
    ++totals.draws;
    Timed timed;
    return real(renderer, texture, source, destination, angle, center, flip);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    using Fn = int (*)(SDL_Texture*, const SDL_Rect*, const void*, int);
    static const Fn real = Real<Fn>("SDL_UpdateTexture");
    // Kept apart from draws, though its time joins the same seconds.
    ++totals.uploads;
    Timed timed;
    return real(texture, rect, pixels, pitch);
}

}  // extern "C"
