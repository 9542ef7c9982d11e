#pragma once
// Keeps the canvases: lays them out after LateUpdate, draws them after the world
// (as a render pass), and finds the graphics under a screen point for the event
// system.
//
// Walking a canvas visits its active objects depth-first in hierarchy order, which
// is the drawing order: later siblings draw over earlier ones. Canvas groups and
// masks on the way set the state each graphic is drawn and touched with.
//
// An open modal layer (CanvasGroup::modal) cuts the raycasts: only graphics drawn
// in the top-most open layer or above it are hit.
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
    // Graphics under `screen` that take touches, top-most first; none drawn under
    // an open modal layer.
    // `modalOpen` (when given) tells whether a modal layer is open, as TopModal()
    // would, from the same walk.
    std::vector<Hit> RaycastAll(Vector2 screen, bool* modalOpen = nullptr);
    // The top-most one, or nullptr.
    Graphic* Raycast(Vector2 screen, bool* modalOpen = nullptr);

    // --- Modal layers.
    // The object of the top-most open modal layer (the last one drawn in the
    // highest canvas that has one); nullptr while none is open.
    GameObject* TopModal();
    // Whether an open modal layer keeps touches from `object`: it is a world
    // object (under no canvas), or an element drawn under the top-most open layer
    // (in a lower canvas, or earlier in the layer's own canvas and outside it).
    bool IsBelowModal(const GameObject& object);

    // Calls fn for every enabled graphic of `canvas` in drawing order.
    void Walk(Canvas& canvas, const std::function<void(Graphic&, const UIDrawState&)>& fn);
    // The state that the groups and masks above `object` impose (for controls);
    // without `withClip` the masks are left out and the state has no clip.
    static UIDrawState StateOf(const GameObject& object, bool withClip = true);

private:
    using NodeFn = std::function<void(GameObject&, const UIDrawState&)>;
    using GraphicFn = std::function<void(Graphic&, const UIDrawState&)>;
    struct ModalLayer {
        GameObject* layer = nullptr;
        Canvas* canvas = nullptr;
    };

    // Lays out `go` and everything under it; `parentRect` is its parent's rectangle.
    void LayoutNode(GameObject& go, const Rect& parentRect);
    // Visits the active objects under `go` in drawing order: onNode for each object
    // (with its own groups applied), then onGraphic for its enabled graphics.
    void WalkNode(GameObject& go, UIDrawState state, const NodeFn& onNode, const GraphicFn& onGraphic);
    void WalkCanvas(Canvas& canvas, const NodeFn& onNode, const GraphicFn& onGraphic);
    ModalLayer FindTopModal();

    std::vector<Canvas*> _canvases;  // registration order
};

}  // namespace engine
