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

std::vector<std::function<bool(const Component&)>>& ExtraPassive() {
    static std::vector<std::function<bool(const Component&)>> list;
    return list;
}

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

bool Handles(const Component& c, std::uint32_t mask) {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* ui = dynamic_cast<const UIBehaviour*>(&c)) return (ui->handledPointerEvents() & mask) != 0;
    if (mask == POINTER_DRAG) return false;
    return !IsPassive(c);
}

// Every live component of the object hears it; hooks may destroy things, so hold refs.
template <class Fn>
void Send(GameObject* go, Fn&& fn) {
    if (!go) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) fn(*c);
    }
}

}  // namespace

EventSystem& EventSystem::Get() { return Runtime::Current().System<EventSystem>(); }

EventSystem* EventSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<EventSystem>() : nullptr;
}

void EventSystem::RegisterPassive(std::function<bool(const Component&)> isPassive) {
    ExtraPassive().push_back(std::move(isPassive));
}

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
    if (_picker) return _picker(world);
    // Every collider under the point competes: one whose object handles touches beats
    // one that does not (a board's own area must not hide its pieces), then the one
    // drawn on top, then the newer one.
    struct Candidate {
        GameObject* object = nullptr;
        bool handled = false;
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
        return a.id > b.id;
    };
    Candidate best;
    for (Collider2D* collider : FindObjectsOfType<Collider2D>()) {
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(world)) continue;
        Candidate c;
        c.object = &collider->gameObject();
        c.id = c.object->instanceId();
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

GameObject* EventSystem::Under(Vector2 screen) const {
    if (GameObject* ui = RaycastUI(screen)) return ui;
    return RaycastWorld(screen);
}

bool EventSystem::IsPointerOverUI() const {
    Vector2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return RaycastUI(p) != nullptr;
}

void EventSystem::Fill(Vector2 position, Vector2 delta) {
    _data.position = position;
    _data.delta = delta;
    _data.worldPosition = Vector3(CameraView::Main().ScreenToWorld(position));
}

void EventSystem::OnFrameStart() {
    if (!enabled) return;
    if (Input::touchCount() == 0) {
        if (_down) Release(_data.position, true);  // a touch that vanished without an end
        Vector2 m = Input::mousePosition();
        if (m != _lastHoverPosition) {
            _lastHoverPosition = m;
            _hover = FindHandler(Under(m), POINTER_DOWN);
        }
        return;
    }
    Touch t = Input::GetTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        if (_down) Release(_data.position, true);
        Press(t.position);
        break;
    case TouchPhase::Moved:
        if (!_down) Press(t.position);
        Move(t.position, t.deltaPosition);
        break;
    case TouchPhase::Stationary:
        if (!_down) Press(t.position);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (_down) Release(t.position, t.phase == TouchPhase::Canceled);
        break;
    }
    _lastHoverPosition = t.position;
    _hover = _down ? _press : Ref<GameObject>(FindHandler(Under(t.position), POINTER_DOWN));
}

void EventSystem::Press(Vector2 position) {
    _down = true;
    _dragStarted = false;
    _data = PointerEventData{};
    _data.pointerId = 0;
    Fill(position, {});
    _data.pressPosition = position;
    _data.pressWorldPosition = _data.worldPosition;
    _data.eligibleForClick = true;
    _data.clickCount = 0;
    GameObject* hit = Under(position);
    _data.pointerCurrentRaycast = hit;
    GameObject* press = FindHandler(hit, POINTER_DOWN | POINTER_UP | POINTER_CLICK);
    GameObject* drag = FindHandler(hit, POINTER_DRAG);
    _press = press;
    _drag = drag ? drag : press;
    _data.pointerPress = press;
    if (drag) {
        Send(drag, [&](Component& c) {
            if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnInitializePotentialDrag(_data);
        });
    }
    Send(press, [&](Component& c) { c.OnPointerDown(_data); });
}

void EventSystem::Move(Vector2 position, Vector2 delta) {
    Fill(position, delta);
    _data.pointerCurrentRaycast = Under(position);
    if (!_dragStarted && Vector2::Distance(position, _data.pressPosition) >= dragThreshold()) {
        _dragStarted = true;
        _data.dragging = true;
        GameObject* drag = _drag.Get();
        GameObject* press = _press.Get();
        if (drag && drag != press) {
            // The drag takes the touch over: the pressed control lets go, without a click.
            Send(press, [&](Component& c) { c.OnPointerUp(_data); });
            _data.eligibleForClick = false;
            _press.Reset();
            _data.pointerPress.Reset();
        }
        Send(drag, [&](Component& c) {
            if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnBeginDrag(_data);
        });
    }
    if (_dragStarted) Send(_drag.Get(), [&](Component& c) { c.OnDrag(_data); });
}

void EventSystem::Release(Vector2 position, bool canceled) {
    Fill(position, position - _data.position);
    GameObject* hit = Under(position);
    _data.pointerCurrentRaycast = hit;
    if (_dragStarted) {
        Send(_drag.Get(), [&](Component& c) {
            if (auto* ui = dynamic_cast<UIBehaviour*>(&c)) ui->OnEndDrag(_data);
        });
    }
    GameObject* press = _press.Get();
    Send(press, [&](Component& c) { c.OnPointerUp(_data); });
    if (!canceled && press && _data.eligibleForClick &&
        FindHandler(hit, POINTER_DOWN | POINTER_UP | POINTER_CLICK) == press) {
        _data.clickCount = 1;
        Send(press, [&](Component& c) { c.OnPointerClick(_data); });
    }
    _down = false;
    _dragStarted = false;
    _data.dragging = false;
    _press.Reset();
    _drag.Reset();
}

}  // namespace engine
