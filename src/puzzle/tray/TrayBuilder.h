#pragma once
// Builds the item tray's interface in code: a card across the bottom of the
// screen holding a scrolling row of piece buttons between two step buttons, and
// a slim bar showing where the row is scrolled to. Registers the tray button
// template the tray is filled from.
//
//   TrayBuilder::RegisterTemplates();
//   TrayBuilder::Parts tray = TrayBuilder::Build(&canvas->transform());
//   tray.tray->Fill(board, catalogue);
//   tray.tray->Listen(board);
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Scrollbar;
class ScrollRect;
class Transform;
}  // namespace engine

namespace pw {

class CreateButtonGroup;
class ItemTray;
class ScrollButton;

class TrayBuilder {
public:
    // The tray button template at CreateButton::TEMPLATE: a raised face, the
    // piece's picture and a count badge in its top-right corner.
    static void RegisterTemplates();

    struct Parts {
        engine::GameObject* root = nullptr;  // carries the group and the tray
        CreateButtonGroup* group = nullptr;
        ItemTray* tray = nullptr;
        engine::ScrollRect* scroll = nullptr;
        engine::Scrollbar* scrollbar = nullptr;
        ScrollButton* left = nullptr;   // DOWN: towards the row's start
        ScrollButton* right = nullptr;  // UP: towards its end
    };
    // The tray under an interface parent (a canvas), its centre `position` above
    // the middle of the parent's bottom edge.
    static Parts Build(engine::Transform* parent, engine::Vector2 position = {0.0f, 150.0f});

    // --- Measures, in canvas units.
    static constexpr float BUTTON_SIZE = 150.0f;
    static constexpr float BUTTON_SPACING = 18.0f;
    // Five whole buttons fit the row's view.
    static constexpr int BUTTONS_IN_VIEW = 5;
    static constexpr float TRAY_WIDTH = 1060.0f;
    static constexpr float TRAY_HEIGHT = 236.0f;
    // The row's view is taller than a button so the count badges, which stand
    // over the buttons' corners, are not cut off.
    static constexpr float VIEW_HEIGHT = 196.0f;
    // Seconds a scroll over the whole row takes.
    static constexpr float SCROLL_TIME = 0.6f;
};

}  // namespace pw
