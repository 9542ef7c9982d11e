#pragma once
// Text with SDL_ttf: DejaVu Sans (regular and bold) with WenQuanYi Micro Hei for
// the code points DejaVu lacks (Chinese). Measuring needs no display, so headless
// runs lay text out with the real fonts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextEngine.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextEngine : public TextEngine {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // nullptr (with an error naming the file) when SDL_ttf or a font cannot be opened.
    static std::shared_ptr<SdlTextEngine> Create();
    ~SdlTextEngine() override;

    int FontFor(char32_t codePoint, FontFace face) const override;
    float MeasureRun(std::string_view utf8, int font, int pixelSize) const override;
    float LineHeight(int font, int pixelSize) const override;

    // White glyphs on a transparent ARGB surface holding the laid-out block, each
    // line aligned by `horizontalShare` (0 left .. 1 right). The caller frees it.
    SDL_Surface* Rasterize(std::string_view text, const TextStyle& style, float wrapWidth,
                           float horizontalShare) const;

    SdlTextEngine();

private:
    TTF_Font* Font(int slot, int pixelSize) const;
    bool Open();

    std::string _files[3];
    mutable std::map<std::pair<int, int>, TTF_Font*> _fonts;
    mutable std::unordered_map<char32_t, int> _fallbackFor[2];
    bool _ttfStarted = false;
};

}  // namespace engine
