/*
 * Builds and edits the tree of game objects. Each object is owned through a unique_ptr held in its
 * parent's child list or, for a root, in its scene's root list, and reparenting moves that pointer
 * from one list to another. The object's parent, its transform's parent and its scene must change
 * together with it. Activation, new components and destruction are passed on to the current
 * Runtime, while lookups walk the loaded scenes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() {
    // Children first, then components, all already told by DestroyNow or the scene.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    // A child joins its parent's scene; only a new root takes the scene the Runtime offers.
    Scene* scene = parent ? parent->gameObject().scene() : &rt.sceneForNewObjects();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->_parent = &p;
        raw->_transform._parent = parent;
        raw->_activeInHierarchy = p._activeInHierarchy;
        p._children.push_back(std::move(go));
        // A new child changes the parent's children as much as a reparented one does.
        for (auto& c : p._components) {
            if (c->isActiveAndEnabled()) c->OnTransformChildrenChanged();
        }
    } else {
        scene->_roots.push_back(std::move(go));
    }
    return raw;
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are set before the Runtime hears of the component, so
    // code it runs in response can already reach the object.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    Runtime::Current().OnComponentAdded(*raw);
    return raw;
}

void GameObject::SetLayer(int layer) {
    // Layers run from 0 to 31; a value outside falls back to 0, not to the nearest bound, so 40
    // becomes 0.
    _layer = layer < 0 || layer > 31 ? 0 : layer;
    Transform::NoteChange();  // colliders refilter on their next step
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Runtime::Current().OnActivationChanged(*this);
}

// Reads the parent's stored result instead of climbing the tree, so a subtree has to be refreshed
// parent before child.
void GameObject::RefreshActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return _parent ? _parent->_children : _scene->_roots;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::SetParentObject(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Refuse cycles: a parent may not become a child of its own descendant.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) return;
    }
    // Read while the old parent is still linked; after the links change, the same calls would
    // answer in terms of the new one.
    Vector3 worldPos = _transform.position();
    float worldRot = _transform.rotation();
    Vector3 worldScale = _transform.lossyScale();

    // Fetched before _parent changes, because SiblingList follows _parent to find the list that
    // owns this object.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership rests in self until the push below; erasing the entry without moving it out first
    // would delete the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    GameObject* oldParent = _parent;
    _parent = parent;
    _transform._parent = parent ? &parent->_transform : nullptr;
    Transform::NoteChange();
    _transform.MarkWorldStale();
    if (parent) {
        // Done for the whole subtree, since descendants carry their own scene pointer.
        if (parent->_scene != _scene) SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        if (parent) {
            Vector3 ps = parent->transform().lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
            // has no quotient, so the world value is used as it is.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
            _transform.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                      safeDiv(worldScale.z, ps.z)});
        } else {
            _transform.SetLocalScale(worldScale);
        }
    }
    // Both parents are told only after the move is complete, so their components see the final
    // child lists. A null entry means the object was, or becomes, a root.
    for (auto* p : {oldParent, parent}) {
        if (!p) continue;
        for (auto& c : p->_components) {
            if (c->isActiveAndEnabled()) c->OnTransformChildrenChanged();
        }
    }
    // The object's own flag has not changed, but its state in the hierarchy may have, for example
    // when it moves under an inactive parent.
    Runtime::Current().OnActivationChanged(*this);
}

// Scenes are tried in loaded order and the first with a match ends the search; null when none has
// one.
GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : Runtime::Current().loadedScenes()) {
        GameObject* found = nullptr;
        s->Visit(
            [&](GameObject& go) {
                if (go.name() == name) found = &go;
                return found == nullptr;
            },
            false);
        if (found) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // Gathers every match before taking the first, so the cost is a full walk even when the match
    // comes early.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Runtime::Current().loadedScenes()) {
        s->Visit(
            [&](GameObject& go) {
                if (go.CompareTag(tag)) out.push_back(&go);
                return true;
            },
            false);
    }
    return out;
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().QueueDestroy(*object, delay);
}
void Destroy(Component* component) {
    if (component) Runtime::Current().QueueDestroy(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object) Runtime::Current().DestroyNow(*object);
}
void DestroyImmediate(Component* component) {
    if (component) Runtime::Current().DestroyNow(*component);
}
void DontDestroyOnLoad(GameObject* object) {
    // The root is what gets moved, so naming a child takes its ancestors and siblings along too.
    if (object) Runtime::Current().MoveToPersistent(object->transform().root()->gameObject());
}

}  // namespace engine
