#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectInt Intersect(const std::optional<RectInt>& a, RectInt b) {
    if (!a) return b;
    int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectInt PixelBox(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const std::optional<RectInt>& clip, Vector2 p) {
    if (!clip) return true;
    return p.x >= static_cast<float>(clip->x) && p.y >= static_cast<float>(clip->y) &&
           p.x <= static_cast<float>(clip->x + clip->width) && p.y <= static_cast<float>(clip->y + clip->height);
}

// Applies what an object's own group and mask add to the state of its subtree
// (the mask's clip only `withClip`).
void ApplyObject(const GameObject& go, UIDrawState& state, bool withClip = true) {
    // An element's rectangle comes first on its object: when it knows there is no
    // group or mask beside it, the object's components need no search.
    const auto* rt = go.GetComponent<RectTransform>();
    const RectTransform::Neighbours* near = rt ? &rt->neighbours() : nullptr;
    if (!near || near->canvasGroups) go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.enabled()) return;
        if (group.ignoreParentGroups) {
            state.alpha = 1.0f;
            state.interactable = true;
            state.blocksRaycasts = true;
        }
        state.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && group.interactable;
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
    });
    if (!withClip || !rt) return;
    const RectMask2D* mask = near->mask;
    if (mask && mask->enabled()) state.clip = Intersect(state.clip, PixelBox(rt->screenRect()));
}

// A modal group makes its object a layer that keeps touches while it is open; a
// group that lets touches through (or sits under one that does) holds none.
bool IsOpenModal(const GameObject& go, const UIDrawState& state) {
    if (!state.blocksRaycasts) return false;
    const auto* rt = go.GetComponent<RectTransform>();
    if (rt && !rt->neighbours().canvasGroups) return false;
    bool open = false;
    go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) { open = open || (group.modal && group.enabled()); });
    return open;
}

// The canvas an element is laid out and drawn in: a canvas inside another is only
// part of its parent's hierarchy.
Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace

CanvasSystem& CanvasSystem::Get() { return Runtime::Current().System<CanvasSystem>(); }

CanvasSystem* CanvasSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::Register(Canvas* c) {
    if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.push_back(c);
    RenderSystem::Get().AddPass(this);
}

void CanvasSystem::Unregister(Canvas* c) { _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), c), _canvases.end()); }

std::vector<Canvas*> CanvasSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasSystem::Layout() {
    for (Canvas* c : SortedCanvases()) {
        c->PlaceOnScreen();
        LayoutNode(c->gameObject(), Rect{});
    }
}

void CanvasSystem::LayoutNode(GameObject& go, const Rect& parentRect) {
    // Parents are laid out first and nothing below an element changes its
    // rectangle, so each element hands its own down instead of every child walking
    // up the chain for it again.
    auto* rt = go.GetComponent<RectTransform>();
    auto* group = rt ? rt->neighbours().layoutGroup : go.GetComponent<LayoutGroup>();
    bool arranging = group && group->isActiveAndEnabled();
    if (arranging) group->FitToContent(parentRect);
    Rect own = rt ? rt->ApplyLayout(parentRect) : Rect{};
    if (arranging) group->Arrange(own);  // moves the children, never this element's own rectangle
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeInHierarchy()) LayoutNode(child, own);
    }
}

namespace {
// The root first, down to `go`.
void ApplyChain(const GameObject& go, UIDrawState& state, bool withClip) {
    if (const Transform* p = go.transform().parent()) ApplyChain(p->gameObject(), state, withClip);
    ApplyObject(go, state, withClip);
}
}  // namespace

UIDrawState CanvasSystem::StateOf(const GameObject& object, bool withClip) {
    UIDrawState state;
    ApplyChain(object, state, withClip);
    return state;
}

void CanvasSystem::WalkNode(GameObject& go, UIDrawState state, const NodeFn& onNode, const GraphicFn& onGraphic) {
    if (!go.activeInHierarchy()) return;
    // A walk that visits no graphic never reads a clip: its masks are not measured.
    ApplyObject(go, state, onGraphic != nullptr);
    if (onNode) onNode(go, state);
    if (onGraphic) {
        go.ForEachComponent<Graphic>([&](Graphic& g) {
            if (g.isActiveAndEnabled()) onGraphic(g, state);
        });
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) WalkNode(t.GetChild(i)->gameObject(), state, onNode, onGraphic);
}

void CanvasSystem::WalkCanvas(Canvas& canvas, const NodeFn& onNode, const GraphicFn& onGraphic) {
    UIDrawState state;
    // Groups above a root canvas still count (a canvas under a faded parent).
    if (Transform* p = canvas.transform().parent()) state = StateOf(p->gameObject(), onGraphic != nullptr);
    WalkNode(canvas.gameObject(), state, onNode, onGraphic);
}

void CanvasSystem::Walk(Canvas& canvas, const GraphicFn& fn) { WalkCanvas(canvas, nullptr, fn); }

void CanvasSystem::Collect(RenderContext& ctx) {
    Layout();
    int pass = 1;
    const std::vector<Canvas*> canvases = SortedCanvases();
    // Backdrops take passes below the world's 0, in the same order among themselves.
    int backdrop = -static_cast<int>(canvases.size());
    for (Canvas* c : canvases) {
        ctx.pass = c->behindWorld ? backdrop++ : pass++;
        Walk(*c, [&](Graphic& g, const UIDrawState& s) {
            if (s.alpha <= 0.0f) return;
            ctx.clip = s.clip;
            g.Populate(ctx, s);
            ctx.EndItem();
        });
        ctx.clip.reset();
    }
    ctx.pass = 0;
}

std::vector<CanvasSystem::Hit> CanvasSystem::RaycastAll(Vector2 screen, bool* modalOpen) {
    std::vector<Hit> hits;
    // The canvases are walked from the top down to the first with an open modal
    // layer, the same way FindTopModal looks for one.
    if (modalOpen) *modalOpen = false;
    auto canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Hit> inCanvas;  // drawing order
        // Hits before this index are drawn under the canvas' top-most open modal layer.
        std::optional<std::size_t> modalFrom;
        WalkCanvas(
            **it,
            [&](GameObject& go, const UIDrawState& s) {
                if (IsOpenModal(go, s)) modalFrom = inCanvas.size();
            },
            [&](Graphic& g, const UIDrawState& s) {
                if (!g.raycastTarget || !s.blocksRaycasts || s.alpha <= 0.001f) return;
                if (!Inside(s.clip, screen) || !g.Raycast(screen)) return;
                inCanvas.push_back({&g, s});
            });
        const auto under = static_cast<std::ptrdiff_t>(modalFrom.value_or(0));
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend() - under);
        // Nothing in the lower canvases hears a touch while the layer is open.
        if (modalFrom) {
            if (modalOpen) *modalOpen = true;
            break;
        }
    }
    return hits;
}

CanvasSystem::ModalLayer CanvasSystem::FindTopModal() {
    auto canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* last = nullptr;
        WalkCanvas(
            **it,
            [&](GameObject& go, const UIDrawState& s) {
                if (IsOpenModal(go, s)) last = &go;
            },
            nullptr);
        if (last) return {last, *it};
    }
    return {};
}

GameObject* CanvasSystem::TopModal() { return FindTopModal().layer; }

bool CanvasSystem::IsBelowModal(const GameObject& object) {
    ModalLayer modal = FindTopModal();
    if (!modal.layer) return false;
    Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return true;
    if (canvas != modal.canvas) {
        auto canvases = SortedCanvases();
        auto shown = std::find(canvases.begin(), canvases.end(), canvas);
        // A canvas that is not shown is under everything.
        if (shown == canvases.end()) return true;
        return shown < std::find(canvases.begin(), canvases.end(), modal.canvas);
    }
    // In the layer's own canvas: whichever of the two is drawn first lies under.
    bool layerSeen = false;
    bool found = false;
    bool below = true;
    WalkCanvas(
        *canvas,
        [&](GameObject& go, const UIDrawState&) {
            if (found) return;
            if (&go == modal.layer) layerSeen = true;
            if (&go == &object) {
                found = true;
                below = !layerSeen;
            }
        },
        nullptr);
    return below;
}

Graphic* CanvasSystem::Raycast(Vector2 screen, bool* modalOpen) {
    auto hits = RaycastAll(screen, modalOpen);
    return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace engine
