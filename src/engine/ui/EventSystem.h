#pragma once
// Routes touch 0 to what lies under it, at the start of every frame (after Input).
// Windowed and headless hosts, scripted touches included, all come through here.
//
// The top-most interface graphic under the touch takes it; where there is none,
// the world object whose collider contains the touch (through the main camera):
// among several, one that handles touches, then the one drawn on top.
// Each kind of event then goes to the first object, from the one hit up through its
// parents, that handles it: interface controls say what they handle; any other
// component that is not a passive engine part (renderers, colliders, bodies, ...)
// handles presses, releases and clicks. Every component of the chosen object
// hears the event.
//
// Holding a pointer. The object that takes the press holds the pointer until the
// release: it hears the release wherever the pointer has gone, and a click when
// the release is over it again. Moving past the drag threshold starts a drag,
// which goes to the first control above the pressed object that handles drags (a
// scroll view, slider or scroll bar): that control takes the pointer over and the
// pressed object lets go without a click. Without such a control the pressed
// object hears the drag itself.
//
// A component may also take a pointer for itself (Capture) or be given it by
// whoever holds it (HandOff). From then on that component alone hears the
// pointer, and no control takes it over, until it lets go (LetGo) or hands it on:
// every frame the pointer stays down is a drag, moved or not (the world under a
// still finger moves with the camera), and the release ends it, never a click.
//
// Modal layers (CanvasGroup::modal): while one is open a touch lands only on what
// is drawn in it or above it, and a pointer held by anything under it is taken
// away: its holder hears a cancelled release, and the pointer's remaining events
// go to nobody.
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

    // --- Holding pointers. Touch 0 is pointer 0, the only one; other ids are refused.
    // Whether the pointer is down.
    bool IsDown(int pointerId) const;
    // `receiver` takes the pointer for itself, from whichever object or component
    // holds it now, which lets go (hears OnPointerUp, no click). The receiver is
    // not told: it asked. False, with nothing changed, when the pointer is not down.
    bool Capture(int pointerId, Component& receiver);
    // The holder gives the pointer to `receiver`: the holder lets go, and the
    // receiver hears OnPointerDown at once, at the pointer's position, as though
    // pressed there. False, with nothing changed, when the pointer is not down.
    // Called from inside a pointer callback, the two notices follow that callback.
    bool HandOff(int pointerId, Component& receiver);
    // `holder` lets go: it hears nothing more of the pointer, and neither does
    // anyone else until the next press. False unless the holder (or, for a pointer
    // held by an object, one of its components) holds it.
    bool LetGo(int pointerId, const Component& holder);
    // The component that took or was given the pointer; nullptr when none did
    // (the pressed object holds it, or nobody does).
    Component* Captor(int pointerId) const;
    // The object whose components hear the pointer now; nullptr for nobody.
    GameObject* Holder(int pointerId) const;

    // The object under a screen point: an interface graphic's, else a world
    // collider's. RaycastUI leaves out what an open modal layer covers;
    // RaycastWorld does not look at the interface at all.
    GameObject* RaycastUI(Vector2 screen) const;
    GameObject* RaycastWorld(Vector2 screen) const;
    // Whether touch 0 (or the mouse) is over an interface graphic now.
    bool IsPointerOverUI() const;
    // The object under the mouse or touch now (for hover looks); nullptr for none.
    GameObject* hovered() const { return _hover.Get(); }
    const PointerEventData& pointer() const { return _pointer.data; }
    bool pointerDown() const { return _pointer.down; }

    // Pixels a touch must move before it counts as a drag.
    float dragThreshold() const;

    // Replaces the world lookup (default: the colliders' shapes, as described
    // above) with a function of the touch's world point. `owner` names who
    // installed it, so that only the same owner's ClearWorldPicker takes it away
    // again (a scene that installs its own before the last one's is cleared).
    using WorldPicker = std::function<GameObject*(Vector2 world)>;
    void SetWorldPicker(WorldPicker picker, const void* owner = nullptr);
    void ClearWorldPicker(const void* owner);
    // Adds a component type that never handles pointer events.
    static void RegisterPassive(std::function<bool(const Component&)> isPassive);

    // The object in the chain from `hit` upwards that handles `mask`; nullptr for none.
    static GameObject* FindHandler(GameObject* hit, std::uint32_t mask);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        Ref<GameObject> press;    // took the press: hears the release and the click
        Ref<GameObject> drag;     // hears the drag once it starts
        bool dragStarted = false;
        Ref<Component> captor;    // took or was given the pointer
        bool captured = false;    // the pointer is no longer routed by object (captor may be gone)
    };

    void Press(Vector2 position);
    void Move(Vector2 position, Vector2 delta);
    // A frame the pointer stayed where it was.
    void Hold(Vector2 position);
    // One drag frame for the captor (its drag begins with its first).
    void DragCaptor();
    void CaptureFor(Component* captor);
    void Release(Vector2 position, bool canceled);
    // The current holders let go; `except` (the new holder) hears nothing.
    void LetGoAll(const Component* except, bool canceled);
    // Takes a held pointer away from a holder an open modal layer now covers.
    void EnforceModal();
    GameObject* Under(Vector2 screen) const;
    void Fill(Vector2 position, Vector2 delta);
    // Notices raised by a callback wait until that callback's dispatch is over.
    void Defer(std::function<void()> notice);
    void BeginDispatch() { ++_dispatching; }
    void EndDispatch();

    Pointer _pointer;
    Ref<GameObject> _hover;
    Vector2 _lastHoverPosition{-1e9f, -1e9f};
    WorldPicker _picker;
    const void* _pickerOwner = nullptr;
    int _dispatching = 0;
    std::vector<std::function<void()>> _deferred;
};

}  // namespace engine
