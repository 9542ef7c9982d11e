#pragma once
// The parts every popup is built from, drawn with the interface toolkit in the
// game's palette: the popup's layer (a dimmed screen that keeps the touches to
// itself while open), its panel, the title ribbon, the gem box, the win confetti
// and the "PopupAppear" fade. The sizes here are the parts' own; where each part
// sits is the layout of the popup that uses it.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class WinConfettiEffect;

class PopupKit {
public:
    struct Frame {
        engine::RectTransform* root = nullptr;    // fills the canvas; the popup's component goes here
        engine::CanvasGroup* layer = nullptr;     // modal
        engine::RectTransform* panel = nullptr;   // MainObj
    };
    // A hidden popup named `name` under `canvas`: the dimmed, modal layer and a
    // panel of `panelSize` at `panelPosition` from the screen's centre.
    static Frame CreateFrame(engine::Transform* canvas, const std::string& name, engine::Vector2 panelSize,
                             engine::Vector2 panelPosition);
    // A ribbon across the panel's top edge with `title` on it.
    static engine::Text* CreateTitle(engine::RectTransform& panel, const std::string& title, engine::Color ribbon);

    struct GemBoxParts {
        engine::RectTransform* box = nullptr;
        engine::Text* value = nullptr;
    };
    // The gem counter in the screen's top-right corner of `root`.
    static GemBoxParts CreateGemBox(engine::Transform* root);
    // A gem image of `size` at `position` from the parent's centre.
    static engine::Image* CreateGem(engine::Transform* parent, engine::Vector2 position, float size);
    // A text element of `size` at `position` from the parent's centre.
    static engine::Text* CreateLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                                     engine::Vector2 position, engine::Vector2 size, int fontSize, engine::Color color,
                                     bool bold);
    // A big rounded button without a label of its own (the layout adds its texts).
    static engine::Button* CreateButton(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size, engine::Color color);
    // A rounded button with `label` across it, in light bold text.
    static engine::Button* CreateTextButton(engine::Transform* parent, const std::string& name,
                                            const std::string& label, engine::Vector2 position, engine::Vector2 size,
                                            engine::Color color, int fontSize);
    // The round close button "BtnClose" on the top-right corner of `panel`.
    static engine::Button* CreateCloseButton(engine::RectTransform& panel);
    // Confetti raining over `root`, hidden until played.
    static WinConfettiEffect* CreateConfetti(engine::Transform* root);
    // The popup's "PopupAppear" state: the layer fades in.
    static void AddAppearAnimation(engine::GameObject& root, engine::CanvasGroup& layer);

    // The flying gem icon ("Prefabs/Components/IconGem"); registering again changes nothing.
    static void RegisterTemplates();

    static constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.62f};
    static constexpr float APPEAR_TIME = 0.25f;
    static constexpr float RIBBON_HEIGHT = 150.0f;
    static constexpr float RIBBON_OVERHANG = 40.0f;  // each side past the panel
    static constexpr int TITLE_SIZE = 70;
    // The gem box: a capsule in the top-right corner, a gem at its left end.
    static constexpr engine::Vector2 GEM_BOX_SIZE{320.0f, 100.0f};
    static constexpr engine::Vector2 GEM_BOX_FROM_CORNER{-200.0f, -110.0f};
    static constexpr float GEM_BOX_ICON = 86.0f;
    static constexpr int GEM_BOX_TEXT_SIZE = 54;
    static constexpr float ICON_GEM_SIZE = 90.0f;
    // The close button: a disc over the panel's top-right corner.
    static constexpr float CLOSE_SIZE = 120.0f;
    static constexpr engine::Vector2 CLOSE_FROM_CORNER{-30.0f, 10.0f};
    static constexpr int CLOSE_TEXT_SIZE = 64;
};

}  // namespace pw
