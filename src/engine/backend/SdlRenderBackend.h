#pragma once
// Draws frames with an SDL_Renderer: a window's accelerated renderer, or the
// software renderer of an offscreen surface (screenshots, benchmarks).
//
// Geometry goes to SDL_RenderGeometry as it is. Textures are uploaded on first use,
// then only the areas painted since, and dropped when unused for a while (one kept
// for uploads only when it is gone, since it could not be uploaded again). Text
// blocks are rasterised once with SDL_ttf and reused for as long as the same text
// is drawn at the same size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextEngine;
class Texture;

class SdlRenderBackend : public RenderBackend {
public:
    // `renderer` is borrowed. `text` may be nullptr (text is then skipped).
    SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<SdlTextEngine> text);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Where the game's view lies in the render target (letterboxing); the rest is
    // cleared to `bars`. Default: the whole target.
    void SetViewport(int x, int y, int width, int height, Color bars);
    void ClearViewport() { _hasViewport = false; }

    void BeginFrame(int width, int height, Color clear) override;
    void SetClip(const RectInt* clip) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextCommand& text) override;
    void EndFrame() override;

    std::size_t cachedTexts() const { return _texts.size(); }
    std::uint64_t textRasterizations() const { return _rasterizations; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        std::uint64_t revision = 0;  // of the Texture when last uploaded
        // A texture kept for uploads only cannot be uploaded again after an
        // eviction: its copy here stays for as long as the texture lives.
        bool uploadsOnly = false;
        std::weak_ptr<const Texture> owner;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Upload(const Texture& texture);
    void Evict();

    SDL_Renderer* _renderer;
    std::shared_ptr<SdlTextEngine> _text;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::unordered_map<std::string, CachedText> _texts;
    std::uint64_t _frame = 0;
    std::uint64_t _rasterizations = 0;
    bool _hasViewport = false;
    int _vx = 0, _vy = 0, _vw = 0, _vh = 0;
    Color _bars = Color::black();
};

}  // namespace engine
