#pragma once
// Text measurement and line layout, shared by the interface (layout) and the
// backends (drawing).
//
// Glyphs come from a primary face (DejaVu Sans, regular or bold); a code point the
// primary face lacks is taken from the fallback face (WenQuanYi Micro Hei, for
// Chinese), so a line is a sequence of runs, each in one face. Lines wrap at
// spaces and between CJK characters; a word longer than the width breaks between
// characters. The installed engine (SDL_ttf, see the backend) measures with the real
// fonts, which needs no display; without one, an estimating engine keeps layout
// code working.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

enum class FontFace { Regular, Bold };

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 top, 1 bottom) shares.
Vector2 AnchorShares(TextAnchor anchor);

struct TextStyle {
    FontFace face = FontFace::Regular;
    int pixelSize = 32;
    float lineSpacing = 1.0f;
    constexpr bool operator==(const TextStyle&) const = default;
};

// Font slots of a run: the primary faces, and the fallback.
inline constexpr int FONT_REGULAR = 0;
inline constexpr int FONT_BOLD = 1;
inline constexpr int FONT_FALLBACK = 2;

struct TextRun {
    std::string text;  // UTF-8
    int font = FONT_REGULAR;
    float x = 0.0f;    // from the line's left edge
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;       // widest line
    float height = 0.0f;      // lines * lineHeight
    float lineHeight = 0.0f;
    Vector2 size() const { return {width, height}; }
};

class TextEngine {
public:
    virtual ~TextEngine() = default;

    // Lays `text` out; maxWidth <= 0 means no wrapping (only '\n' breaks lines).
    TextLayout Layout(std::string_view text, const TextStyle& style, float maxWidth) const;
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0.0f) const {
        return Layout(text, style, maxWidth).size();
    }

    // --- What an engine provides.
    // The font slot that draws `codePoint` for the given primary face.
    virtual int FontFor(char32_t codePoint, FontFace face) const = 0;
    // Width in pixels of a run of text in one font slot.
    virtual float MeasureRun(std::string_view utf8, int font, int pixelSize) const = 0;
    // Distance between baselines of consecutive lines, in pixels.
    virtual float LineHeight(int font, int pixelSize) const = 0;

    // The installed engine, or the estimating one.
    static const TextEngine& Current();
    static void Install(std::shared_ptr<TextEngine> engine);
    static bool installedReal();

    // UTF-8 helpers (invalid bytes decode as U+FFFD).
    static std::u32string Decode(std::string_view utf8);
    static void Append(std::string& out, char32_t codePoint);
    static bool IsCjk(char32_t codePoint);
};

// Width estimates from character classes, for runs without fonts.
class EstimatingTextEngine : public TextEngine {
public:
    int FontFor(char32_t codePoint, FontFace face) const override;
    float MeasureRun(std::string_view utf8, int font, int pixelSize) const override;
    float LineHeight(int font, int pixelSize) const override;
};

}  // namespace engine
