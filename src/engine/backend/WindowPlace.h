#pragma once
// The window's size and place on the desktop, kept between runs: the host reports
// it when the run ends, the application stores it as one line of text and hands
// it back at the next start.
#include <optional>
#include <string>

namespace engine {

struct WindowPlace {
    int x = 0, y = 0;           // top-left corner, desktop points
    int width = 0, height = 0;  // the window's size when not full screen, points
    bool fullscreen = false;

    // "x y width height fullscreen(0|1)".
    std::string ToText() const;
    // The place a ToText line describes; none for anything else, or for a size
    // smaller than MIN_WIDTH x MIN_HEIGHT or larger than MAX_SIDE.
    static std::optional<WindowPlace> FromText(const std::string& text);

    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;
    static constexpr int MAX_SIDE = 16384;
};

}  // namespace engine
