#pragma once
// Where the level's own interface sits: the tray along the bottom (its builder
// lays out its buttons), Go above the tray's right end, and Skip in Go's place,
// which moves Go to the left half while Skip is shown. The HUD above the level
// (settings, title, stage marks, key box) has its own layout. Canvas units from
// the bottom edge's centre.
#include "common/art/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace pw {

class LevelLayout {
public:
    struct Parts {
        engine::Button* go = nullptr;
        engine::Button* skip = nullptr;  // hidden
        engine::Image* fadePanel = nullptr;
    };
    // Go and Skip under `canvas`; the fade panel is added by BuildFadePanel, last,
    // so it covers everything of the level's interface.
    static Parts BuildButtons(engine::Transform* canvas);
    static engine::Image* BuildFadePanel(engine::Transform* canvas);

    static constexpr engine::Vector2 GO_POSITION{360.0f, 470.0f};
    static constexpr engine::Vector2 BUTTON_SIZE{290.0f, 140.0f};
    // How far Go moves left while Skip takes its place.
    static constexpr float GO_LEFT_SHIFT = 720.0f;
    static constexpr engine::Color GO_COLOR = Palette::UI_GREY;
    static constexpr engine::Color SKIP_COLOR = Palette::UI_ORANGE;
    static constexpr engine::Color FADE_COLOR{0.99f, 0.99f, 0.96f, 1.0f};
};

}  // namespace pw
