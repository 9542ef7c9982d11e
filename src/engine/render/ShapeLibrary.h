#pragma once
// The built-in shape art. Sizes are in world units and match the game's pieces
// (a plank spans one grid cell: 1 x 0.2). Each is also a Sprite under the
// resource path listed by SpritePaths() (e.g. "Shapes/Plank").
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

    // Our art. The plank's wood follows "_Load"; the highlight follows "_HighlightColor".
    static ShapeArt Plank();
    static ShapeArt Pin();
    static ShapeArt Balloon();
    static ShapeArt Gem();
    static ShapeArt Key();
    static ShapeArt Chest();
    static ShapeArt Weight();
    static ShapeArt Highlight();  // a soft glowing slot marker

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
};

}  // namespace engine
