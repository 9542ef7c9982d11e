#pragma once
// The pictures a level's decorations are drawn with: a small set of flat shape
// art (boats, a seagull, a sign post, a flag and its pole, bunting, hot-air
// balloons, a buoy), each served as the sprite "Decor/<name>".
// Sizes are metres, so a boat stands about as tall as the stickman.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace pw {

class DecorArt {
public:
    // Whether `name` is one of the pictures ("Boat", not "Decor/Boat").
    static bool Has(const std::string& name);
    // The sprite of a picture, registered on demand; null for an unknown name.
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    // Every picture's name, in a fixed order (for messages and documentation).
    static const std::vector<std::string>& Names();
};

}  // namespace pw
