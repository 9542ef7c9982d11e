/*
 * Draws frames with an SDL_Renderer and keeps two caches, uploaded textures by id and rasterised
 * texts by content and style. BeginFrame advances _frame, which stamps each entry as it is used
 * and lets Evict find the idle ones. It also sets the viewport that clips and coordinates are
 * relative to, so drawing belongs between BeginFrame and EndFrame. The cached textures belong to
 * the borrowed renderer, so this object must be destroyed before it.
 */
#include "engine/backend/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/SdlTextEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// DrawGeometry reinterprets the vertices in place, so a changed size, or a moved colour or u, must
// stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "our vertices are handed to SDL as they are");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Textures and texts not drawn for this many frames are freed.
constexpr std::uint64_t EVICT_AFTER_FRAMES = 180;

Uint8 B(float v) { return Color::Byte(v); }
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<SdlTextEngine> text)
    : _renderer(renderer), _text(std::move(text)) {}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
}

void SdlRenderBackend::SetViewport(int x, int y, int width, int height, Color bars) {
    _hasViewport = true;
    _vx = x;
    _vy = y;
    _vw = width;
    _vh = height;
    _bars = bars;
}

void SdlRenderBackend::BeginFrame(int width, int height, Color clear) {
    ++_frame;
    // Checked every 60 frames, so an idle entry lives 181 to 240 frames after its last use: one
    // last drawn in frame 59 goes in frame 240, one from frame 60 in frame 300.
    if (_frame % 60 == 0) Evict();
    // Viewport and clip persist in the renderer, so those of the last frame are lifted first.
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_hasViewport) {
        SDL_SetRenderDrawColor(_renderer, B(_bars.r), B(_bars.g), B(_bars.b), 255);
        SDL_RenderClear(_renderer);
        SDL_Rect vp{_vx, _vy, _vw, _vh};
        SDL_RenderSetViewport(_renderer, &vp);
        SDL_SetRenderDrawColor(_renderer, B(clear.r), B(clear.g), B(clear.b), 255);
        // SDL_RenderClear ignores the viewport and would paint over the bars, so the view is
        // filled as a rectangle. Its origin is 0,0 because coordinates now count from the
        // viewport's corner.
        SDL_Rect all{0, 0, _vw, _vh};
        SDL_RenderFillRect(_renderer, &all);
    } else {
        SDL_SetRenderDrawColor(_renderer, B(clear.r), B(clear.g), B(clear.b), 255);
        SDL_RenderClear(_renderer);
    }
    (void)width;
    (void)height;
}

void SdlRenderBackend::SetClip(const RectInt* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // an empty clip hides everything
    SDL_RenderSetClipRect(_renderer, &r);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    auto it = _textures.find(texture.id());
    if (it == _textures.end()) {
        // Static: SDL keeps no copy of its own, the driver's is the only one.
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (!t) {
            Log::Error(Str("Render: texture of ", texture.width(), "x", texture.height(),
                           " could not be created: ", SDL_GetError()));
            // Nothing is cached, so the next draw tries again.
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Starting at revision NEVER sends the first pixels through the same comparison and copy
        // as later changes. The weak owner does not keep the Texture alive; Evict uses it to see
        // when it is gone.
        CachedTexture entry{t, _frame, Texture::NEVER, texture.storage() == Texture::Storage::Uploads,
                            texture.weak_from_this()};
        it = _textures.emplace(texture.id(), std::move(entry)).first;
    }
    CachedTexture& cached = it->second;
    cached.lastFrame = _frame;
    if (cached.revision != texture.revision()) {
        // Painted since (the shape atlas): only the areas that changed.
        texture.TakeChanges(cached.revision, [&](RectInt area, const std::uint8_t* rgba, int stride) {
            SDL_Rect r{area.x, area.y, area.width, area.height};
            // The stride counts pixels and SDL wants bytes per row, so 256 becomes 1024.
            SDL_UpdateTexture(cached.texture, &r, rgba, stride * 4);
        });
        cached.revision = texture.revision();
    }
    return cached.texture;
}

void SdlRenderBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = texture ? Upload(*texture) : nullptr;
    // Drawing on with a null texture would show plain coloured shapes, so a failed upload skips
    // the call.
    if (texture && !t) return;
    SDL_RenderGeometry(_renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::DrawText(const TextCommand& cmd) {
    if (!_text || cmd.text.empty()) return;
    Vector2 shares = AnchorShares(cmd.alignment);
    float wrap = cmd.wrap ? cmd.rect.width : 0.0f;
    // The key holds what shapes the picture. Colour, shadow and vertical anchor are left out
    // because the texture is white and is tinted and placed at each draw. The wrap width is
    // rounded, so 200.2 and 200.4 share one entry.
    std::string key = Str(cmd.text, '\x1f', static_cast<int>(cmd.style.face), '/', cmd.style.pixelSize, '/',
                          cmd.style.lineSpacing, '/', static_cast<int>(std::lround(wrap)), '/', shares.x);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        SDL_Surface* surface = _text->Rasterize(cmd.text, cmd.style, wrap, shares.x);
        CachedText entry;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        ++_rasterizations;
        // Stored even without a texture, so a text that yields no picture is not rasterised again
        // each frame; it is retried only after eviction.
        it = _texts.emplace(std::move(key), entry).first;
    }
    CachedText& t = it->second;
    t.lastFrame = _frame;
    if (!t.texture) return;
    // The share splits the free space: a text 120 wide in a rect of 200 with share 0.5 starts 40
    // in. A text wider than its rect sticks out by the same rule.
    float x = cmd.rect.x + (cmd.rect.width - static_cast<float>(t.width)) * shares.x;
    float y = cmd.rect.y + (cmd.rect.height - static_cast<float>(t.height)) * shares.y;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.width), static_cast<float>(t.height)};
    if (cmd.shadow && cmd.shadow->a > 0.0f) {
        SDL_FRect s = dst;
        s.x += std::round(cmd.shadowOffset.x);
        s.y += std::round(cmd.shadowOffset.y);
        SDL_SetTextureColorMod(t.texture, B(cmd.shadow->r), B(cmd.shadow->g), B(cmd.shadow->b));
        // Multiplied by the text's own alpha, so the shadow fades with it: 0.5 and 0.5 give 0.25.
        SDL_SetTextureAlphaMod(t.texture, B(cmd.shadow->a * cmd.color.a));
        SDL_RenderCopyF(_renderer, t.texture, nullptr, &s);
    }
    // The tint stays on the texture, which several commands may share, so it is set before each
    // copy; here it also replaces the shadow's.
    SDL_SetTextureColorMod(t.texture, B(cmd.color.r), B(cmd.color.g), B(cmd.color.b));
    SDL_SetTextureAlphaMod(t.texture, B(cmd.color.a));
    SDL_RenderCopyF(_renderer, t.texture, nullptr, &dst);
}

// Lifts the clip but does not present; that is left to the renderer's owner, as in
// OffscreenRenderer::Render.
void SdlRenderBackend::EndFrame() { SDL_RenderSetClipRect(_renderer, nullptr); }

void SdlRenderBackend::Evict() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        const CachedTexture& t = it->second;
        // Textures kept for uploads only go when their owner is gone, however long they were idle;
        // the others go by frames since last use.
        if (t.uploadsOnly ? t.owner.expired() : _frame - t.lastFrame > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame > EVICT_AFTER_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
