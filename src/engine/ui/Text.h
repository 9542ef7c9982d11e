#pragma once
// A block of text in its rectangle: font face and size (canvas units), alignment,
// wrapping at the rectangle's width, colour and alpha, an optional drop shadow.
// Drawn at the screen's pixel size, so it stays sharp at any scale; the backend
// keeps the rendered block while the text and its size stay the same.
#include <optional>
#include <string>

#include "engine/render/TextEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    FontFace fontStyle = FontFace::Regular;
    int fontSize = 48;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    // Shrinks the size (down to resizeTextMinSize) until the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 72;
    std::optional<Color> shadowColor;
    Vector2 shadowOffset{0.0f, -4.0f};  // canvas units, y up

    Text();

    // The size the text would take unwrapped (width) and wrapped at the rect (height).
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size used now: fontSize, or the best fit.
    int effectiveFontSize() const;

    void Populate(RenderContext& context, const UIDrawState& state) override;

private:
    TextLayout LayoutAt(int size, float wrapWidth) const;

    mutable std::string _fitText;
    mutable Vector2 _fitRect{-1.0f, -1.0f};
    mutable int _fitSize = 0;
};

}  // namespace engine
