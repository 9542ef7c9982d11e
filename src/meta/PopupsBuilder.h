#pragma once
// Puts the game's popups together: the popup controller, the canvas the popups
// are drawn on (over every other interface), and each popup that exists, hidden,
// in its slot. The root controller builds them on its own object.
namespace engine {
class GameObject;
}

namespace pw {

class PopupController;

class PopupsBuilder {
public:
    // Registers the templates the popups use; registering again changes nothing.
    static void RegisterTemplates();
    // Builds the controller on `owner` (on a new object "Popups" when null), with
    // the popup canvas as its child. Registers the templates first.
    static PopupController* Build(engine::GameObject* owner = nullptr);

    // Over the level's interface and its win praise.
    static constexpr int CANVAS_ORDER = 100;
};

}  // namespace pw
