/*
 * Measures text and draws it in white on clear surfaces, for the caller to tint. Create returns an
 * engine only when all three font files open; further sizes are opened on demand by Font and stay
 * open until the destructor. FontFor chooses the font for a character, MeasureRun and LineHeight
 * give sizes, and Rasterize draws the lines and runs it gets from Layout. Measuring and drawing
 * share the cached fonts, so their widths come from the same source.
 */
#include "engine/backend/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SdlTextEngine::SdlTextEngine() : _files{REGULAR_FONT, BOLD_FONT, FALLBACK_FONT} {}

std::shared_ptr<SdlTextEngine> SdlTextEngine::Create() {
    auto engine = std::make_shared<SdlTextEngine>();
    if (!engine->Open()) return nullptr;
    return engine;
}

bool SdlTextEngine::Open() {
    if (TTF_Init() != 0) {
        Log::Error(Str("Text: SDL_ttf could not start: ", TTF_GetError()));
        return false;
    }
    // Set before the fonts are tried, so that the destructor balances TTF_Init even when one of
    // them fails.
    _ttfStarted = true;
    for (int slot = 0; slot < 3; ++slot) {
        // 32 is also the size FontFor asks for, so its lookups find these fonts already open.
        if (!Font(slot, 32)) {
            Log::Error(Str("Text: font '", _files[slot], "' could not be opened: ", TTF_GetError()));
            return false;
        }
    }
    return true;
}

SdlTextEngine::~SdlTextEngine() {
    // Fonts must be closed while SDL_ttf is still running.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_ttfStarted) TTF_Quit();
}

TTF_Font* SdlTextEngine::Font(int slot, int pixelSize) const {
    slot = std::clamp(slot, 0, 2);
    // Clamped before the key is built, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(slot, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // SDL_ttf sizes are points at 72 dpi, which makes them pixels.
    TTF_Font* font = TTF_OpenFont(_files[slot].c_str(), pixelSize);
    // A failure is not cached; the next request tries the file again.
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts[key] = font;
    return font;
}

int SdlTextEngine::FontFor(char32_t cp, FontFace face) const {
    int primary = face == FontFace::Bold ? FONT_BOLD : FONT_REGULAR;
    if (cp < 0x250 || cp == U' ') return primary;  // Latin: always in DejaVu
    auto& cache = _fallbackFor[primary];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    // The primary font stays the answer when neither font has the glyph. Answers are kept per
    // face, since regular and bold may cover different characters.
    int slot = primary;
    TTF_Font* p = Font(primary, 32);
    if (p && !TTF_GlyphIsProvided32(p, static_cast<Uint32>(cp))) {
        TTF_Font* f = Font(FONT_FALLBACK, 32);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) slot = FONT_FALLBACK;
    }
    cache[cp] = slot;
    return slot;
}

float SdlTextEngine::MeasureRun(std::string_view utf8, int font, int pixelSize) const {
    TTF_Font* f = Font(font, pixelSize);
    if (!f || utf8.empty()) return 0.0f;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float SdlTextEngine::LineHeight(int font, int pixelSize) const {
    TTF_Font* f = Font(font, pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize);
}

// The caller owns the surface and must free it, as DrawText does; nullptr means there was nothing
// to draw or no surface could be made.
SDL_Surface* SdlTextEngine::Rasterize(std::string_view text, const TextStyle& style, float wrapWidth,
                                      float share) const {
    TextLayout layout = Layout(text, style, wrapWidth);
    // Two extra pixels leave a margin of one on each side: a width of 100.3 gives 103. The offsets
    // of 1 below start the text inside it.
    int w = static_cast<int>(std::ceil(layout.width)) + 2;
    int h = static_cast<int>(std::ceil(layout.height)) + 2;
    if (layout.width <= 0.0f || layout.lines.empty()) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Clear but white, so soft edges mixed with clear neighbours do not turn dark.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    int size = std::max(1, style.pixelSize);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        int ascent = 0;
        for (const TextRun& r : line.runs) {
            // The tallest ascent sets the line's baseline; runs in other fonts are lowered to it,
            // so ascents of 30 and 26 put the second run 4 pixels lower.
            if (TTF_Font* f = Font(r.font, size)) ascent = std::max(ascent, TTF_FontAscent(f));
        }
        float top = static_cast<float>(i) * layout.lineHeight;
        // Centre the glyph box inside a line stretched by the spacing.
        float natural = layout.lineHeight / std::max(0.1f, style.lineSpacing);
        // A line height of 60 at spacing 1.5 has a natural 40, so the glyphs move down 10. Spacing
        // below 1 would give a negative shift and gets 0.
        top += std::max(0.0f, layout.lineHeight - natural) * 0.5f;
        float left = 1.0f + (layout.width - line.width) * share;
        for (const TextRun& r : line.runs) {
            TTF_Font* f = Font(r.font, size);
            if (!f || r.text.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
            // A run that cannot be rendered is left out; the rest of the text is still drawn.
            if (!glyphs) continue;
            // Copy, not blend: runs never overlap and blending white onto a clear
            // surface would darken the glyphs' soft edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect at{static_cast<int>(std::lround(left + r.x)),
                        static_cast<int>(std::lround(top)) + 1 + (ascent - TTF_FontAscent(f)), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return target;
}

}  // namespace engine
