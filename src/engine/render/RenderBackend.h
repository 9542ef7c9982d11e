#pragma once
// What draws a frame: the SDL renderer in a window or on an offscreen surface, or
// the null backend of headless runs that only records the calls.
//
// A frame is BeginFrame, any number of clip changes, geometry and text draws in
// back-to-front order, then EndFrame. Geometry coordinates are screen pixels;
// a texture's coordinates run 0..1 over the whole texture.
#include <optional>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/TextEngine.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// A block of text to draw into a pixel rectangle.
struct TextCommand {
    std::string text;
    TextStyle style;
    Rect rect;                       // pixels, x, y top-left
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                // wrap at rect.width
    Color color = Color::black();
    std::optional<Color> shadow;     // a soft drop shadow under the glyphs
    Vector2 shadowOffset{0.0f, 3.0f};
};

// What the caller of DrawMesh knows about its geometry.
struct GeometryHints {
    std::optional<Rect> bounds;  // the pixel bounds of the indexed vertices, when known
    bool lasting = false;        // vertices and indices stay valid and unchanged until EndFrame
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(int width, int height, Color clear) = 0;
    // Limits the following draws to `clip` (nullptr: the whole frame).
    virtual void SetClip(const RectInt* clip) = 0;
    // Triangles (three indices each) over `vertices`; texture may be nullptr.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // DrawGeometry with what the caller knows, so a backend can skip work: the
    // default ignores the hints.
    virtual void DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                          const GeometryHints& hints);
    virtual void DrawText(const TextCommand& text) = 0;
    virtual void EndFrame() = 0;

    // A textured quad: `source` in texture pixels (empty = whole texture), tinted.
    void DrawTexturedQuad(const Texture& texture, Rect destination, Rect source, Color tint);
};

}  // namespace engine
