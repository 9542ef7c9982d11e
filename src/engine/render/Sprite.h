#pragma once
// A picture that renderers and images draw: vector shape art, or a region of a
// bitmap. Loaded by resource path and cached, so every "Shapes/Circle" is one object.
//
// Resource paths resolve in this order: the cache; a sprite registered under that
// path (a built-in or registered shape such as "Shapes/Circle", see ShapeLibrary);
// a PNG file <root>/sprites/<path>.png, then <root>/<path>.png (and the path as
// given, if it already ends in .png). A missing sprite is a warning naming the path
// and nullptr; the renderer then draws nothing.
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Registers (or replaces) the sprite served for `path`.
    static void Register(const std::string& path, std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> FromShape(std::string name, ShapeArt art);
    // A bitmap sprite over `region` of the texture (pixels, top-left origin; empty =
    // the whole texture). Its size in world units is the region's pixels divided by
    // pixelsPerUnit. `border` (left, bottom, right, top pixels) makes it 9-sliced.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f, Rect region = {},
                                               Vector2 pivot = {0.5f, 0.5f}, Rect border = {});

    // Folder that holds the assets (the host sets it; default $PLANKWALK_ASSETS or "assets").
    static void SetRoot(std::string assetsDir);
    static const std::string& root();
    // Forgets every cached and registered sprite (the built-in ones come back on demand).
    static void ClearCache();

    const std::string& name() const { return _name; }
    bool isShape() const { return !_texture; }
    const ShapeArt& art() const { return _art; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect textureRect() const { return _region; }   // pixels
    Rect border() const { return _border; }        // left, bottom, right, top in pixels
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 size() const { return _size; }         // world units
    Vector2 pivot() const { return _pivot; }       // 0..1 of the size, from bottom-left

    Sprite() = default;

private:
    std::string _name;
    ShapeArt _art;
    std::shared_ptr<Texture> _texture;
    Rect _region;
    Rect _border;
    float _pixelsPerUnit = 100.0f;
    Vector2 _size{1.0f, 1.0f};
    Vector2 _pivot{0.5f, 0.5f};
};

}  // namespace engine
