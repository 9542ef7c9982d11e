#pragma once
// Builds interface elements in code, with the default look of our shape art:
// canvases, plain elements, images, texts, buttons, toggles, scroll views with a
// scroll bar, sliders. Everything it makes can be changed afterwards.
//
// Positions and sizes are canvas units; `anchor` is the point of the parent's
// rectangle (0..1) that the element's centre is placed relative to.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Image.h"

namespace engine {

class Button;
class Canvas;
class LayoutGroup;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

class UIFactory {
public:
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
    static RectTransform* CreateElement(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                        Vector2 size);
    // An element filling its parent, inset by `inset` canvas units on every side.
    static RectTransform* CreateFill(const std::string& name, Transform* parent, float inset = 0.0f);

    // An image of a sprite resource ("" for a plain colour).
    static Image* AddImage(GameObject& go, const std::string& spritePath, Color color,
                           Image::Type type = Image::Type::Sliced, float slicedScale = 100.0f);
    static Text* AddText(GameObject& go, const std::string& text, int fontSize, Color color,
                         TextAnchor alignment = TextAnchor::MiddleCenter, FontFace face = FontFace::Regular);

    static Button* CreateButton(Transform* parent, const std::string& label, Vector2 anchor, Vector2 position,
                                Vector2 size, Color color);
    static Toggle* CreateToggle(Transform* parent, const std::string& label, Vector2 anchor, Vector2 position,
                                bool isOn);
    struct ScrollView {
        ScrollRect* scroll = nullptr;
        RectTransform* viewport = nullptr;
        RectTransform* content = nullptr;
        LayoutGroup* layout = nullptr;  // lines the content's children up and sizes it
        Scrollbar* scrollbar = nullptr;
    };
    static ScrollView CreateScrollView(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                       bool horizontal);
    static Slider* CreateSlider(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, float value);
};

}  // namespace engine
