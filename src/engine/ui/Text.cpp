/*
 * Measures text through the text engine and queues it for drawing at the screen's pixel size.
 * Sizes are worked out in canvas units first, with a search for the best fit if asked, and
 * Populate then scales the result to pixels. The best fit is cached in mutable fields, so the
 * const measuring methods can write to them.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DefaultColors.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { color = DefaultColors::UI_TEXT; }

TextLayout Text::LayoutAt(int size, float wrapWidth) const {
    TextStyle style{fontStyle, std::max(1, size), lineSpacing};
    return TextEngine::Current().Layout(text, style, wrapWidth);
}

// A wrap width of 0 asks for a layout without wrapping.
float Text::preferredWidth() const { return LayoutAt(effectiveFontSize(), 0.0f).width; }

float Text::preferredHeight() const {
    float wrap = horizontalOverflow == HorizontalOverflow::Wrap ? rectTransform().rect().width : 0.0f;
    return LayoutAt(effectiveFontSize(), wrap).height;
}

int Text::effectiveFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    Vector2 r = rectTransform().rect().size();
    if (_fitText == text && _fitRect == r && _fitSize > 0) return _fitSize;
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    float wrap = horizontalOverflow == HorizontalOverflow::Wrap ? r.x : 0.0f;
    // The largest size whose layout fits, by halving the range.
    int best = lo;
    // Relies on larger sizes needing more room. With limits 10 and 72 the first try is 41; if it
    // fits the search goes on in 42..72, otherwise in 10..40, so at most 6 layouts are made. If
    // nothing fits, the minimum is returned and the text overflows.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextLayout l = LayoutAt(mid, wrap);
        if (l.width <= r.x + 0.5f && l.height <= r.y + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    _fitText = text;
    _fitRect = r;
    _fitSize = best;
    return best;
}

void Text::Populate(RenderContext& ctx, const UIDrawState& state) {
    if (text.empty()) return;
    Color c = DrawColor(state);
    if (c.a <= 0.0f) return;
    RectTransform& rt = rectTransform();
    Rect box = rt.screenRect();
    float scale = std::fabs(transform().lossyScale().y);
    // A 48 unit font on a canvas scaled by 0.5 is laid out at 24 pixels.
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(effectiveFontSize()) * scale));
    if (pixelSize < 1) return;
    TextCommand cmd;
    cmd.text = text;
    cmd.style = {fontStyle, pixelSize, lineSpacing};
    cmd.rect = box;
    cmd.alignment = alignment;
    cmd.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    cmd.color = c;
    if (shadowColor) {
        cmd.shadow = shadowColor->WithAlpha(shadowColor->a * state.alpha);
        // The offset is y up while the command takes y down, hence the sign: -4 units at scale 0.5
        // become 2 pixels down.
        cmd.shadowOffset = {shadowOffset.x * scale, -shadowOffset.y * scale};
    }
    std::optional<RectInt> saved = ctx.clip;
    if (verticalOverflow == VerticalOverflow::Truncate) {
        // The extra pixel covers a fractional start: x 10.6 and width 20.9 end at 31.5, but 10 +
        // 21 would stop at 31.
        RectInt own{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                    static_cast<int>(std::ceil(box.width)) + 1, static_cast<int>(std::ceil(box.height)) + 1};
        if (ctx.clip) {
            int x0 = std::max(own.x, ctx.clip->x), y0 = std::max(own.y, ctx.clip->y);
            int x1 = std::min(own.x + own.width, ctx.clip->x + ctx.clip->width);
            int y1 = std::min(own.y + own.height, ctx.clip->y + ctx.clip->height);
            // The overlap with the outer clip keeps the text inside any mask above it. Rectangles
            // that don't meet give a size of 0, never a negative one.
            own = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        ctx.clip = own;
    }
    ctx.AddText(std::move(cmd), gameObject().instanceId());
    // The clip is shared by whatever is drawn through this context next, so the narrowed one must
    // not remain.
    ctx.clip = saved;
}

}  // namespace engine
