/*
 * Fits a reference aspect into an output of any shape and turns pointer positions into points of
 * the fitted view. Fit works out the scale and offset; both mapping methods first go to output
 * pixels, then subtract that offset.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputW, int outputH, int windowW, int windowH, int refW, int refH) {
    outputW = std::max(1, outputW);
    outputH = std::max(1, outputH);
    refW = std::max(1, refW);
    refH = std::max(1, refH);
    Letterbox box;
    // The smaller ratio wins, so neither side overflows: a 1920x1080 output for a 1080x1920
    // reference gives 0.5625, a 608x1080 view at x = 656.
    const float scale = std::min(static_cast<float>(outputW) / static_cast<float>(refW),
                                 static_cast<float>(outputH) / static_cast<float>(refH));
    box.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(refW) * scale)), 1, outputW);
    box.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(refH) * scale)), 1, outputH);
    box.x = (outputW - box.width) / 2;
    box.y = (outputH - box.height) / 2;
    box.pixelsPerPointX = static_cast<float>(outputW) / static_cast<float>(std::max(1, windowW));
    box.pixelsPerPointY = static_cast<float>(outputH) / static_cast<float>(std::max(1, windowH));
    return box;
}

Vector2 Letterbox::WindowToGame(Vector2 windowPoint) const {
    return {windowPoint.x * pixelsPerPointX - static_cast<float>(x), windowPoint.y * pixelsPerPointY - static_cast<float>(y)};
}

Vector2 Letterbox::FingerToGame(Vector2 share, int outputW, int outputH) const {
    return {share.x * static_cast<float>(outputW) - static_cast<float>(x),
            share.y * static_cast<float>(outputH) - static_cast<float>(y)};
}

// The far edges are excluded: at width 608, x = 607.9 is inside and 608 is already on the bar.
bool Letterbox::Contains(Vector2 game) const {
    return game.x >= 0.0f && game.y >= 0.0f && game.x < static_cast<float>(width) && game.y < static_cast<float>(height);
}

}  // namespace engine
