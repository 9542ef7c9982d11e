#pragma once
// Routes touch 0 to what lies under it, at the start of every frame (after Input).
//
// The top-most interface graphic under the touch takes it; where there is none,
// the world object whose collider contains the touch (through the main camera):
// among several, one that handles touches, then the one drawn on top.
// Each kind of event then goes to the first object, from the one hit up through its
// parents, that handles it: interface controls say what they handle; any other
// component that is not a passive engine part (renderers, colliders, bodies, ...)
// handles presses, releases and clicks. A drag goes to the first control that
// handles drags (a scroll view, slider or scroll bar), else to the pressed object.
// Every component of the chosen object hears the event.
//
// A click is a release over the object that took the press, unless a drag handed
// the touch to another object. Moving past the drag threshold starts a drag.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Component;
class GameObject;

class EventSystem : public RuntimeSystem {
public:
    static constexpr int ORDER = -900;  // right after the input system
    static EventSystem& Get();
    static EventSystem* Find();

    int order() const override { return ORDER; }
    void OnFrameStart() override;

    bool enabled = true;

    // The object under a screen point: an interface graphic's, else a world collider's.
    GameObject* RaycastUI(Vector2 screen) const;
    GameObject* RaycastWorld(Vector2 screen) const;
    // Whether touch 0 (or the mouse) is over an interface graphic now.
    bool IsPointerOverUI() const;
    // The object under the mouse or touch now (for hover looks); nullptr for none.
    GameObject* hovered() const { return _hover.Get(); }
    const PointerEventData& pointer() const { return _data; }
    bool pointerDown() const { return _down; }

    // Pixels a touch must move before it counts as a drag.
    float dragThreshold() const;

    // Replaces the world lookup (default: the colliders' shapes, as described above).
    using WorldPicker = std::function<GameObject*(Vector2 world)>;
    void SetWorldPicker(WorldPicker picker) { _picker = std::move(picker); }
    // Adds a component type that never handles pointer events.
    static void RegisterPassive(std::function<bool(const Component&)> isPassive);

    // The object in the chain from `hit` upwards that handles `mask`; nullptr for none.
    static GameObject* FindHandler(GameObject* hit, std::uint32_t mask);

private:
    void Press(Vector2 position);
    void Move(Vector2 position, Vector2 delta);
    void Release(Vector2 position, bool canceled);
    GameObject* Under(Vector2 screen) const;
    void Fill(Vector2 position, Vector2 delta);

    PointerEventData _data;
    bool _down = false;
    Ref<GameObject> _press;   // took pointer down
    Ref<GameObject> _drag;    // gets drags
    bool _dragStarted = false;
    Ref<GameObject> _hover;
    Vector2 _lastHoverPosition{-1e9f, -1e9f};
    WorldPicker _picker;
};

}  // namespace engine
