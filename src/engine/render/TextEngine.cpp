/*
 * Decodes UTF-8 text, breaks it into lines and splits each line into one-font runs with measured
 * positions. Layout does this for every engine and asks the virtual methods only for a character's
 * font, a run's width and the line height. Current supplies the installed engine or, without one,
 * a built-in estimate, so callers need no special case.
 */
#include "engine/render/TextEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::shared_ptr<TextEngine>& Installed() {
    static std::shared_ptr<TextEngine> engine;
    return engine;
}

// U+3000 is the ideographic space. IsCjk covers it too, so each one becomes a token of its own.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A piece that wrapping never splits (unless it alone is wider than the line).
struct Token {
    std::u32string chars;
    bool space = false;
};

// Groups neighbouring characters of the same kind, but keeps each CJK character alone because a
// line may break on either side of it: "ab cd" gives "ab", " ", "cd".
std::vector<Token> Tokenize(const std::u32string& para) {
    std::vector<Token> out;
    for (char32_t c : para) {
        bool space = IsSpace(c);
        bool cjk = TextEngine::IsCjk(c);
        // The last test stops a Latin letter from joining a CJK character before it.
        if (!cjk && !out.empty() && out.back().space == space && !TextEngine::IsCjk(out.back().chars.back())) {
            out.back().chars.push_back(c);
        } else {
            out.push_back({std::u32string(1, c), space});
        }
    }
    return out;
}

}  // namespace

Vector2 AnchorShares(TextAnchor a) {
    // The enum runs row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5 /
    // 3 = 1 gives 0.5 down.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

const TextEngine& TextEngine::Current() {
    static EstimatingTextEngine estimate;
    if (Installed()) return *Installed();
    return estimate;
}

// A reference obtained from Current before this call may dangle afterwards, unless something else
// still owns the old engine.
void TextEngine::Install(std::shared_ptr<TextEngine> engine) { Installed() = std::move(engine); }
bool TextEngine::installedReal() { return static_cast<bool>(Installed()); }

std::u32string TextEngine::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The number of continuation bytes, read from the lead byte's top bits. It stays 0 for a
        // byte that cannot start a sequence, which then decodes as U+FFFD.
        std::size_t extra = 0;
        char32_t cp = 0;
        if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07;
        }
        // The whole sequence must lie inside the text before its bytes are read.
        bool ok = extra > 0 && i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void TextEngine::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC is written here as E2 82 AC, the reverse of Decode.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool TextEngine::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

TextLayout TextEngine::Layout(std::string_view text, const TextStyle& style, float maxWidth) const {
    TextLayout layout;
    const int size = std::max(1, style.pixelSize);
    const int primary = style.face == FontFace::Bold ? FONT_BOLD : FONT_REGULAR;
    bool usedFallback = false;

    // Splits chars into one-font runs and measures them.
    auto runsOf = [&](const std::u32string& chars) {
        std::vector<TextRun> runs;
        for (char32_t c : chars) {
            int font = FontFor(c, style.face);
            if (font == FONT_FALLBACK) usedFallback = true;
            // A change of font starts a new run.
            if (runs.empty() || runs.back().font != font) runs.push_back({"", font, 0.0f, 0.0f});
            Append(runs.back().text, c);
        }
        // Runs are measured whole, since an engine's width for a string need not equal the sum of
        // its characters.
        for (auto& r : runs) r.width = MeasureRun(r.text, r.font, size);
        return runs;
    };
    auto widthOf = [&](const std::u32string& chars) {
        float w = 0.0f;
        for (auto& r : runsOf(chars)) w += r.width;
        return w;
    };

    std::u32string all = Decode(text);
    std::vector<std::u32string> lines;  // as characters, before the runs are formed
    std::u32string para;
    auto flushParagraph = [&]() {
        std::u32string line;
        float lineW = 0.0f;
        auto endLine = [&]() {
            while (!line.empty() && IsSpace(line.back())) line.pop_back();
            lines.push_back(line);
            line.clear();
            lineW = 0.0f;
        };
        if (maxWidth <= 0.0f) {
            // Without wrapping the paragraph is kept as it is, including the trailing spaces that
            // endLine would strip.
            lines.push_back(para);
            return;
        }
        for (Token& t : Tokenize(para)) {
            if (t.space && line.empty() && !lines.empty()) continue;  // no leading spaces on wrapped lines
            float w = widthOf(t.chars);
            // An empty line accepts a token of any width, so the loop moves on even when nothing
            // fits.
            if (lineW + w <= maxWidth || line.empty()) {
                if (w > maxWidth && !t.space) {
                    // A word wider than the line: as many characters as fit, then the rest.
                    for (char32_t c : t.chars) {
                        std::u32string one(1, c);
                        float cw = widthOf(one);
                        // The first character goes on the line even if it is too wide. With a
                        // limit of 50 and characters of 20, the line ends after two.
                        if (!line.empty() && lineW + cw > maxWidth) endLine();
                        line += c;
                        lineW += cw;
                    }
                    // The rest of the word stays in `line`, and the next tokens may follow it
                    // there.
                    continue;
                }
                line += t.chars;
                lineW += w;
                continue;
            }
            if (t.space) {  // the break falls on the space, which disappears
                endLine();
                continue;
            }
            endLine();
            line = t.chars;
            lineW = w;
        }
        // Also runs for an empty paragraph, so a blank line in the text keeps its height.
        endLine();
    };
    for (char32_t c : all) {
        // Dropped so that "\r\n" counts as one break.
        if (c == U'\r') continue;
        if (c == U'\n') {
            flushParagraph();
            para.clear();
            continue;
        }
        para.push_back(c);
    }
    // The text after the last '\n' has no break to flush it. Empty text therefore gives one line,
    // and "a\n" gives two.
    flushParagraph();

    for (const auto& chars : lines) {
        TextLine line;
        line.runs = runsOf(chars);
        float x = 0.0f;
        for (auto& r : line.runs) {
            r.x = x;
            x += r.width;
        }
        line.width = x;
        layout.width = std::max(layout.width, x);
        layout.lines.push_back(std::move(line));
    }
    float lh = LineHeight(primary, size);
    // One height serves the whole layout, so a single fallback character can raise every line.
    if (usedFallback) lh = std::max(lh, LineHeight(FONT_FALLBACK, size));
    layout.lineHeight = lh * std::max(0.1f, style.lineSpacing);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

int EstimatingTextEngine::FontFor(char32_t c, FontFace face) const {
    if (IsCjk(c)) return FONT_FALLBACK;
    return face == FontFace::Bold ? FONT_BOLD : FONT_REGULAR;
}

float EstimatingTextEngine::MeasureRun(std::string_view utf8, int font, int pixelSize) const {
    float em = 0.0f;
    // Widths are in ems: "ab c" takes 3 * 0.6 + 0.32 = 2.12, or 42.4 pixels at size 20 in the
    // regular face.
    for (char32_t c : Decode(utf8)) em += IsCjk(c) ? 1.0f : (c == U' ' ? 0.32f : 0.6f);
    if (font == FONT_BOLD) em *= 1.08f;
    return em * static_cast<float>(pixelSize);
}

float EstimatingTextEngine::LineHeight(int /*font*/, int pixelSize) const {
    // Rounded up to whole pixels: size 32 gives 37.44, hence 38.
    return std::ceil(static_cast<float>(pixelSize) * 1.17f);
}

}  // namespace engine
