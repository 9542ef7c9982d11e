#pragma once
// Keeps the canvases: lays them out after LateUpdate, draws them after the world
// (as a render pass), and finds the graphics under a screen point for the event
// system.
//
// Walking a canvas visits its active objects depth-first in hierarchy order, which
// is the drawing order: later siblings draw over earlier ones. Canvas groups and
// masks on the way set the state each graphic is drawn and touched with.
#include <functional>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GameObject;

class CanvasSystem : public RuntimeSystem, public RenderPass {
public:
    static CanvasSystem& Get();
    static CanvasSystem* Find();

    int order() const override { return 900; }
    void OnLateUpdate() override { Layout(); }
    void Collect(RenderContext& context) override;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Root canvases, back to front.
    std::vector<Canvas*> SortedCanvases() const;

    // Places the canvases on the screen, then every element under them, parents
    // first, with layout groups arranging their children.
    void Layout();

    struct Hit {
        Graphic* graphic = nullptr;
        UIDrawState state;
    };
    // Graphics under `screen` that take touches, top-most first.
    std::vector<Hit> RaycastAll(Vector2 screen);
    // The top-most one, or nullptr.
    Graphic* Raycast(Vector2 screen);

    // Calls fn for every enabled graphic of `canvas` in drawing order.
    void Walk(Canvas& canvas, const std::function<void(Graphic&, const UIDrawState&)>& fn);
    // The state that the groups and masks above `object` impose (for controls).
    static UIDrawState StateOf(const GameObject& object);

private:
    void LayoutNode(GameObject& go);
    void WalkNode(GameObject& go, UIDrawState state, const std::function<void(Graphic&, const UIDrawState&)>& fn);

    std::vector<Canvas*> _canvases;  // registration order
};

}  // namespace engine
