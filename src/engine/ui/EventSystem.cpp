/*
 * Turns touch 0, read once per frame in OnFrameStart, into presses, drags, releases and clicks on
 * game objects and components. Press, Move, Hold and Release share one record, _pointer: it routes
 * by object (press and drag) until something captures it, and from then on only through the
 * captor. Under picks the object at a point and FindHandler climbs from it to one that handles the
 * event. A change of holder calls LetGoAll before CaptureFor, because CaptureFor wipes the
 * references that LetGoAll reads. Notices raised during a frame's dispatch are queued and sent by
 * EndDispatch.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation still finds a
// constructed list.
std::vector<std::function<bool(const Component&)>>& ExtraPassive() {
    static std::vector<std::function<bool(const Component&)>> list;
    return list;
}

// The casts match derived classes too. Registered predicates are asked only when no built-in type
// matches, and the first yes settles it.
bool IsPassive(const Component& c) {
    if (dynamic_cast<const Renderer*>(&c) || dynamic_cast<const Collider2D*>(&c) ||
        dynamic_cast<const Rigidbody2D*>(&c) || dynamic_cast<const Joint2D*>(&c) ||
        dynamic_cast<const ConstantForce2D*>(&c) || dynamic_cast<const Camera*>(&c) ||
        dynamic_cast<const CameraRig*>(&c) || dynamic_cast<const CameraRooms*>(&c) ||
        dynamic_cast<const CameraCinematic*>(&c) || dynamic_cast<const AudioSource*>(&c) ||
        dynamic_cast<const SkeletonAnimation*>(&c) || dynamic_cast<const Animator*>(&c)) {
        return true;
    }
    for (auto& f : ExtraPassive()) {
        if (f(c)) return true;
    }
    return false;
}

// An interface control answers from its own mask, where one shared bit is enough. Any other
// component counts as a handler unless it is passive, so adding a plain script to an object makes
// that object catch presses.
bool Handles(const Component& c, std::uint32_t mask) {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* ui = dynamic_cast<const UIBehaviour*>(&c)) return (ui->handledPointerEvents() & mask) != 0;
    // An exact comparison: only a query for drags alone is refused here, while a mask that mixes
    // drag with other bits goes on to the passive test.
    if (mask == POINTER_DRAG) return false;
    return !IsPassive(c);
}

// Every live component of the object hears it, but `except`; hooks may destroy
// things, so hold refs.
template <class Fn>
void Send(GameObject* go, Fn&& fn, const Component* except = nullptr) {
    if (!go) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    // Each ref is resolved just before its call, so a component that an earlier receiver destroyed
    // or disabled is skipped. One added during the send is not in the list and hears nothing.
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (c && c != except && c->isActiveAndEnabled()) fn(*c);
    }
}

// Only interface controls have an end-of-drag hook; for other components this does nothing.
void EndDrag(Component& c, const PointerEventData& e) {
    if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnEndDrag(e);
}

}  // namespace

EventSystem& EventSystem::Get() { return Runtime::Current().System<EventSystem>(); }

// Checks that a runtime exists before asking for it, so unlike Get it can be called without one.
EventSystem* EventSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<EventSystem>() : nullptr;
}

// Nothing removes a predicate again, so whatever it captures has to stay valid for the rest of the
// process.
void EventSystem::RegisterPassive(std::function<bool(const Component&)> isPassive) {
    ExtraPassive().push_back(std::move(isPassive));
}

// Returns the object, not the component, since events go to all its components. If the hit object
// has only a collider and its parent carries an active script, the parent is returned. A null hit
// gives null.
GameObject* EventSystem::FindHandler(GameObject* hit, std::uint32_t mask) {
    for (GameObject* go = hit; go;) {
        for (auto& c : go->components()) {
            if (Handles(*c, mask)) return go;
        }
        Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Uses the shorter side, so turning the device changes nothing. A short side of 1080 gives 10 and
// 1440 gives about 13.3, while 540 would give 5 and is raised to 6.
float EventSystem::dragThreshold() const {
    // Ten pixels on a 1080-wide phone, scaled with the screen.
    return std::max(6.0f, 10.0f * static_cast<float>(std::min(Screen::width(), Screen::height())) / 1080.0f);
}

GameObject* EventSystem::RaycastUI(Vector2 screen) const {
    CanvasSystem* canvases = CanvasSystem::Find();
    if (!canvases) return nullptr;
    Graphic* g = canvases->Raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

GameObject* EventSystem::RaycastWorld(Vector2 screen) const {
    Vector2 world = CameraView::Main().ScreenToWorld(screen);
    // An installed picker replaces the collider search entirely: a null from it is final.
    if (_picker) return _picker(world);
    // Every collider under the point competes: one whose object handles touches beats
    // one that does not (a board's own area must not hide its pieces), then the one
    // drawn on top, then the newer one.
    struct Candidate {
        GameObject* object = nullptr;
        bool handled = false;
        // These defaults rank an object without a renderer behind one that has a renderer, when
        // both are handled or both are not.
        int layer = std::numeric_limits<int>::min();
        int order = std::numeric_limits<int>::min();
        float z = std::numeric_limits<float>::max();
        std::uint64_t id = 0;
    };
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.handled != b.handled) return a.handled;
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.z != b.z) return a.z < b.z;
        // The last tie-break keeps the result independent of the order in which colliders are
        // listed. Colliders under one handler share its renderer values, so between them the id
        // decides.
        return a.id > b.id;
    };
    Candidate best;
    for (Collider2D* collider : FindObjectsOfType<Collider2D>()) {
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(world)) continue;
        Candidate c;
        c.object = &collider->gameObject();
        c.id = c.object->instanceId();
        // Drag is not in the mask: an object whose chain handles nothing but drags counts as
        // unhandled here.
        GameObject* handler = FindHandler(c.object, POINTER_DOWN | POINTER_UP | POINTER_CLICK);
        c.handled = handler != nullptr;
        // The picture of the piece may sit beside its collider, under the same handler.
        GameObject* owner = handler ? handler : c.object;
        if (Renderer* r = owner->GetComponentInChildren<Renderer>()) {
            c.layer = r->sortingLayerValue();
            c.order = r->sortingOrder;
            c.z = r->transform().position().z;
        }
        if (!best.object || better(c, best)) best = c;
    }
    return best.object;
}

// Asks the canvases directly instead of through RaycastUI, because it also needs to know whether a
// modal layer is open when no graphic was hit.
GameObject* EventSystem::Under(Vector2 screen) const {
    if (CanvasSystem* canvases = CanvasSystem::Find()) {
        bool modalOpen = false;
        if (Graphic* g = canvases->Raycast(screen, &modalOpen)) return &g->gameObject();
        // An open modal layer covers the whole world, wherever its own graphics end.
        if (modalOpen) return nullptr;
    }
    return RaycastWorld(screen);
}

// Raycasts afresh on each call and doesn't use the hover state, so it also answers for a position
// that has changed since the frame's dispatch. A touch takes precedence over the mouse.
bool EventSystem::IsPointerOverUI() const {
    Vector2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return RaycastUI(p) != nullptr;
}

// Replaces the current picker whoever owns it. An empty picker restores the collider search and
// drops the owner as well.
void EventSystem::SetWorldPicker(WorldPicker picker, const void* owner) {
    _picker = std::move(picker);
    _pickerOwner = _picker ? owner : nullptr;
}

// If scene B installs its picker before scene A clears its own, the owner is already B and A's
// call changes nothing.
void EventSystem::ClearWorldPicker(const void* owner) {
    if (_pickerOwner != owner) return;
    _picker = nullptr;
    _pickerOwner = nullptr;
}

// The world point is worked out anew on each call, since a moving camera changes it even when the
// screen position stays the same.
void EventSystem::Fill(Vector2 position, Vector2 delta) {
    _pointer.data.position = position;
    _pointer.data.delta = delta;
    _pointer.data.worldPosition = Vector3(CameraView::Main().ScreenToWorld(position));
}

// ---------------------------------------------------------------- holders

bool EventSystem::IsDown(int pointerId) const { return pointerId == 0 && _pointer.down; }

// Null also when the captor has been destroyed; the pointer then still counts as captured and does
// not return to the pressed object.
Component* EventSystem::Captor(int pointerId) const {
    if (!IsDown(pointerId) || !_pointer.captured) return nullptr;
    return _pointer.captor.Get();
}

GameObject* EventSystem::Holder(int pointerId) const {
    if (!IsDown(pointerId)) return nullptr;
    if (_pointer.captured) {
        Component* c = _pointer.captor.Get();
        return c ? &c->gameObject() : nullptr;
    }
    // Once a separate drag control has taken over, press is empty and drag is the holder. Without
    // such a control both refer to the same object.
    return _pointer.dragStarted ? _pointer.drag.Get() : _pointer.press.Get();
}

// Outside a dispatch the notice runs at once, inside one it waits. A notice should therefore carry
// refs and its own copy of the event, as _pointer may have changed by the time it runs.
void EventSystem::Defer(std::function<void()> notice) {
    if (_dispatching > 0) {
        _deferred.push_back(std::move(notice));
    } else {
        notice();
    }
}

// Pairs with BeginDispatch; only the outermost call sends the queue.
void EventSystem::EndDispatch() {
    if (--_dispatching > 0) return;
    // A notice may raise further notices; they go out in turn.
    while (!_deferred.empty()) {
        // The batch is swapped out first, so a notice that defers another one appends to a fresh
        // vector and not to the one being iterated. The raised counter is what makes such a notice
        // queue instead of running nested.
        std::vector<std::function<void()>> notices;
        notices.swap(_deferred);
        ++_dispatching;
        for (auto& notice : notices) notice();
        --_dispatching;
    }
}

void EventSystem::LetGoAll(const Component* except, bool canceled) {
    // A snapshot, so that the old holder hears the pointer as it was when taken away, even if the
    // notice goes out after CaptureFor has reset the record.
    PointerEventData e = _pointer.data;
    e.eligibleForClick = false;
    e.canceled = canceled;
    const bool started = _pointer.dragStarted;
    if (_pointer.captured) {
        Ref<Component> captor = _pointer.captor;
        if (!captor || captor.Get() == except) return;
        Defer([captor, e, started] {
            Component* c = captor.Get();
            if (!c || !c->isActiveAndEnabled()) return;
            if (started) EndDrag(*c, e);
            // Ending the drag may have destroyed or disabled the captor, so it is looked up again
            // before the release.
            if ((c = captor.Get()) && c->isActiveAndEnabled()) c->OnPointerUp(e);
        });
        return;
    }
    Ref<GameObject> drag = started ? _pointer.drag : Ref<GameObject>();
    Ref<GameObject> press = _pointer.press;
    // After a takeover by a drag control press is empty, so that control hears only the end of its
    // drag; an object that is both hears the end and then the release. `except` is only compared,
    // never dereferenced, so it may dangle by then.
    Defer([drag, press, e, except] {
        Send(drag.Get(), [&](Component& c) { EndDrag(c, e); }, except);
        Send(press.Get(), [&](Component& c) { c.OnPointerUp(e); }, except);
    });
}

// The pointer stops being routed by object: from now on only `captor` (or, when
// it is none, nobody) hears it.
void EventSystem::CaptureFor(Component* captor) {
    // `down` stays set, so the finger is still followed up to its release. Clearing dragStarted
    // gives the new captor a drag of its own, begun on its first drag frame.
    _pointer.captured = true;
    _pointer.captor = captor;
    _pointer.press.Reset();
    _pointer.drag.Reset();
    _pointer.dragStarted = false;
    _pointer.data.dragging = false;
    _pointer.data.eligibleForClick = false;
    _pointer.data.pointerPress = captor ? &captor->gameObject() : nullptr;
}

bool EventSystem::Capture(int pointerId, Component& receiver) {
    if (!IsDown(pointerId)) return false;
    // Asking again while already the captor succeeds without restarting its drag.
    if (_pointer.captured && _pointer.captor.Get() == &receiver) return true;
    LetGoAll(&receiver, false);
    CaptureFor(&receiver);
    return true;
}

bool EventSystem::HandOff(int pointerId, Component& receiver) {
    if (!IsDown(pointerId)) return false;
    if (_pointer.captured && _pointer.captor.Get() == &receiver) return true;
    LetGoAll(&receiver, false);
    CaptureFor(&receiver);
    Ref<Component> ref(&receiver);
    // Copied after CaptureFor, so the receiver sees itself as the pressed object and no click
    // pending. The notice is raised after the one from LetGoAll, so the old holder hears its
    // release before the receiver hears the press.
    PointerEventData e = _pointer.data;
    Defer([this, ref, e] {
        Component* c = ref.Get();
        // Handed on again before it heard of it: the press is no longer its own.
        if (!c || !c->isActiveAndEnabled() || Captor(e.pointerId) != c) return;
        c->OnPointerDown(e);
    });
    return true;
}

bool EventSystem::LetGo(int pointerId, const Component& holder) {
    if (!IsDown(pointerId)) return false;
    if (_pointer.captured) {
        if (_pointer.captor.Get() != &holder) return false;
    } else if (Holder(pointerId) != &holder.gameObject()) {
        return false;
    }
    // Captured with no captor is the silent state: Move, Hold and Release find nobody to call
    // until the next Press resets the record.
    CaptureFor(nullptr);
    return true;
}

// Runs before the frame's touch is handled, so a covered holder gets no further drag or click from
// it. The cancelled release is deferred and reaches the holder when the frame's dispatch ends.
void EventSystem::EnforceModal() {
    GameObject* holder = Holder(0);
    CanvasSystem* canvases = CanvasSystem::Find();
    if (!holder || !canvases || !canvases->IsBelowModal(*holder)) return;
    LetGoAll(nullptr, true);
    CaptureFor(nullptr);
}

// ---------------------------------------------------------------- frames

void EventSystem::OnFrameStart() {
    if (!enabled) return;
    BeginDispatch();
    EnforceModal();
    if (Input::touchCount() == 0) {
        if (_pointer.down) Release(_pointer.data.position, true);  // a touch that vanished without an end
        Vector2 m = Input::mousePosition();
        // Without touches the raycast is repeated only when the mouse has moved. The far-off
        // initial position makes the first real one count as a move.
        if (m != _lastHoverPosition) {
            _lastHoverPosition = m;
            _hover = FindHandler(Under(m), POINTER_DOWN);
        }
        // Each way out after BeginDispatch has to pass EndDispatch, or the counter would stay
        // raised and deferred notices would never go out.
        EndDispatch();
        return;
    }
    Touch t = Input::GetTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        if (_pointer.down) Release(_pointer.data.position, true);
        Press(t.position);
        break;
    case TouchPhase::Moved:
        // A touch first seen in mid-movement is pressed where it is now. Its distance from the
        // press point is then zero, so the Move that follows cannot start an object's drag in this
        // frame.
        if (!_pointer.down) Press(t.position);
        Move(t.position, t.deltaPosition);
        break;
    case TouchPhase::Stationary:
        if (!_pointer.down) {
            Press(t.position);
        } else {
            Hold(t.position);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (_pointer.down) Release(t.position, t.phase == TouchPhase::Canceled);
        break;
    }
    _lastHoverPosition = t.position;
    // While the pointer is down its holder counts as hovered, even when the finger has left it.
    // After a release the object under the touch is looked up again.
    _hover = _pointer.down ? Ref<GameObject>(Holder(0)) : Ref<GameObject>(FindHandler(Under(t.position), POINTER_DOWN));
    EndDispatch();
}

void EventSystem::Press(Vector2 position) {
    _pointer = Pointer{};
    _pointer.down = true;
    // A reference, not a copy: if a component captures the pointer during the press, the changed
    // fields show here as well.
    PointerEventData& data = _pointer.data;
    data.pointerId = 0;
    Fill(position, {});
    data.pressPosition = position;
    data.pressWorldPosition = data.worldPosition;
    data.eligibleForClick = true;
    data.clickCount = 0;
    GameObject* hit = Under(position);
    data.pointerCurrentRaycast = hit;
    GameObject* press = FindHandler(hit, POINTER_DOWN | POINTER_UP | POINTER_CLICK);
    GameObject* drag = FindHandler(hit, POINTER_DRAG);
    _pointer.press = press;
    // Falling back to the pressed object lets it hear its own drag. Move compares the two to tell
    // whether another control takes over.
    _pointer.drag = drag ? drag : press;
    data.pointerPress = press;
    // Sent before OnPointerDown, and only to a control that declares drag handling, not to the
    // fallback.
    if (drag) {
        Send(drag, [&](Component& c) {
            if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnInitializePotentialDrag(data);
        });
    }
    Send(press, [&](Component& c) {
        // A component before this one took the pointer or handed it on.
        if (_pointer.captured) return;
        c.OnPointerDown(data);
    });
}

void EventSystem::DragCaptor() {
    Ref<Component> captor = _pointer.captor;
    Component* c = captor.Get();
    if (!c || !c->isActiveAndEnabled()) return;
    if (!_pointer.dragStarted) {
        // Set before the callback: if the captor hands the pointer on inside OnBeginDrag, LetGoAll
        // sees a started drag and ends it properly.
        _pointer.dragStarted = true;
        _pointer.data.dragging = true;
        if (auto* ui = dynamic_cast<UIBehaviour*>(c)) ui->OnBeginDrag(_pointer.data);
    }
    // The begin may have handed the pointer on.
    c = captor.Get();
    if (c && c->isActiveAndEnabled() && _pointer.captured && _pointer.captor.Get() == c) c->OnDrag(_pointer.data);
}

void EventSystem::Move(Vector2 position, Vector2 delta) {
    Fill(position, delta);
    _pointer.data.pointerCurrentRaycast = Under(position);
    if (_pointer.captured) {
        DragCaptor();
        return;
    }
    PointerEventData& data = _pointer.data;
    // Measured from the press point, not from the last frame. With a threshold of 10, steps of 4
    // pixels in one direction start the drag on the third, at 12.
    if (!_pointer.dragStarted && Vector2::Distance(position, data.pressPosition) >= dragThreshold()) {
        _pointer.dragStarted = true;
        data.dragging = true;
        GameObject* drag = _pointer.drag.Get();
        GameObject* press = _pointer.press.Get();
        // When both are the same object the click stays possible: dragged about and released over
        // itself, it still hears one.
        if (drag && drag != press) {
            // The drag takes the touch over: the pressed control lets go, without a click.
            data.eligibleForClick = false;
            Send(press, [&](Component& c) { c.OnPointerUp(data); });
            _pointer.press.Reset();
            data.pointerPress = drag;
        }
        Send(drag, [&](Component& c) {
            if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnBeginDrag(data);
        });
    }
    // Checked again because a callback above may have captured the pointer, in which case the
    // object's drag is over.
    if (_pointer.dragStarted && !_pointer.captured) Send(_pointer.drag.Get(), [&](Component& c) { c.OnDrag(data); });
}

void EventSystem::Hold(Vector2 position) {
    // Only a captor follows a still finger: the world under it may be moving.
    if (!_pointer.captured) return;
    // The finger has not moved, but the world point and the object under it may have, so both are
    // refreshed with a zero delta.
    Fill(position, {});
    _pointer.data.pointerCurrentRaycast = Under(position);
    DragCaptor();
}

void EventSystem::Release(Vector2 position, bool canceled) {
    // The delta is computed before Fill overwrites the old position: from (100, 50) to (104, 50)
    // it is (4, 0).
    Fill(position, position - _pointer.data.position);
    PointerEventData& data = _pointer.data;
    GameObject* hit = Under(position);
    data.pointerCurrentRaycast = hit;
    data.canceled = canceled;
    if (_pointer.captured) {
        data.eligibleForClick = false;
        Ref<Component> captor = _pointer.captor;
        if (Component* c = captor.Get(); c && c->isActiveAndEnabled()) {
            if (_pointer.dragStarted) EndDrag(*c, data);
            if ((c = captor.Get()) && c->isActiveAndEnabled()) c->OnPointerUp(data);
        }
    } else {
        if (_pointer.dragStarted) Send(_pointer.drag.Get(), [&](Component& c) { EndDrag(c, data); });
        GameObject* press = _pointer.press.Get();
        Send(press, [&](Component& c) { c.OnPointerUp(data); });
        // A click needs an uncancelled release whose handler is the pressed object. Capturing the
        // pointer inside OnPointerUp clears eligibleForClick and so suppresses the click too.
        if (!canceled && press && data.eligibleForClick &&
            FindHandler(hit, POINTER_DOWN | POINTER_UP | POINTER_CLICK) == press) {
            data.clickCount = 1;
            Send(press, [&](Component& c) { c.OnPointerClick(data); });
        }
    }
    // Cleared only after the callbacks, so that Holder and Captor still answer inside them. The
    // event data itself remains readable until the next press.
    _pointer.down = false;
    _pointer.dragStarted = false;
    _pointer.captured = false;
    data.dragging = false;
    _pointer.press.Reset();
    _pointer.drag.Reset();
    _pointer.captor.Reset();
}

}  // namespace engine
