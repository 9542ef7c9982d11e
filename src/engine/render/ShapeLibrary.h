#pragma once
// The engine's plain shape art, and the registry of shape sprites by resource
// path. Each built-in shape is a Sprite under the path listed by SpritePaths()
// (e.g. "Shapes/Circle"); a game adds its own art with Register.
#include <string>
#include <vector>

#include "engine/render/ShapeArt.h"

namespace engine {

class ShapeLibrary {
public:
    // Plain shapes: white, so the renderer's colour is their colour.
    static ShapeArt Rect(Vector2 size = {1.0f, 1.0f});
    static ShapeArt RoundedRect(Vector2 size = {1.0f, 1.0f}, float corner = 0.15f);
    static ShapeArt Circle(float diameter = 1.0f);
    static ShapeArt Capsule(Vector2 size = {1.0f, 0.5f});
    static ShapeArt Polygon(std::vector<Vector2> points);
    static ShapeArt Star(float diameter = 1.0f, int spikes = 5);

    // Interface art, white so the image colour is theirs; meant to be drawn sliced.
    static ShapeArt Button();  // a raised face over a darker lip
    static ShapeArt Panel();   // a card with a soft edge
    static ShapeArt Check();   // a tick

    struct Entry {
        const char* path;
        ShapeArt (*make)();
    };
    // Resource paths of the built-in sprites.
    static const std::vector<Entry>& SpritePaths();
    // Adds (or replaces) a shape sprite under `path`; the art is made when the
    // sprite is first loaded. Register before the sprite is loaded: loaded sprites
    // are cached.
    static void Register(const std::string& path, ShapeArt (*make)());
    // The maker for a built-in or registered path; nullptr for any other.
    static ShapeArt (*Find(const std::string& path))();
};

}  // namespace engine
