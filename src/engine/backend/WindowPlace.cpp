/*
 * Writes a window's place as five numbers separated by spaces and reads it back, refusing a line
 * that is malformed or out of range.
 */
#include "engine/backend/WindowPlace.h"

#include <sstream>

namespace engine {

std::string WindowPlace::ToText() const {
    std::ostringstream out;
    out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0);
    return out.str();
}

std::optional<WindowPlace> WindowPlace::FromText(const std::string& text) {
    std::istringstream in(text);
    WindowPlace place;
    int full = 0;
    if (!(in >> place.x >> place.y >> place.width >> place.height >> full)) return std::nullopt;
    std::string rest;
    // Anything but white space after the fifth number rejects the line.
    if (in >> rest) return std::nullopt;
    if (full != 0 && full != 1) return std::nullopt;
    if (place.width < MIN_WIDTH || place.height < MIN_HEIGHT || place.width > MAX_SIDE || place.height > MAX_SIDE)
        return std::nullopt;
    // Negative positions are allowed, as a desktop can extend left of or above its origin.
    if (place.x < -MAX_SIDE || place.x > MAX_SIDE || place.y < -MAX_SIDE || place.y > MAX_SIDE) return std::nullopt;
    place.fullscreen = full == 1;
    return place;
}

}  // namespace engine
