// Scene objects: activation and component attachment.
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lf {

// Attaches components to scene objects and carries activation down the hierarchy. SetActive first
// recomputes the cached active flags of the whole subtree, and only then does PropagateActive run
// the hooks, so a hook sees the final flags. The awoken_ and enabledCalled_ marks on each
// component record which hooks it has had.
GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(this) {
    // Room for the components an object of this game carries, so one added in a fight (a hand's
    // grip on a weapon) does not grow the list.
    components_.reserve(8);
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool was = activeInHierarchy_;
    // Only the parent's cached flag is read, not the whole chain, so parents must be refreshed
    // before their children, as the recursion below does.
    activeInHierarchy_ = activeSelf_ && (!parent || !parent->gameObject() || parent->gameObject()->activeInHierarchy_);
    if (was != activeInHierarchy_)
        for (auto& c : components_) scene_->RefreshHooks(c.get());
    for (Transform* child : transform_.children())
        if (GameObject* o = child->gameObject()) o->RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_) c->OnLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    // Owned and registered before Awake runs, so Awake can already reach its object, scene and
    // sibling components.
    scene_->RegisterComponent(raw);
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component, and then OnEnable is skipped.
        if (raw->enabled_ && !raw->destroyed_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Switching on a child of an inactive parent changes only activeSelf_, so no hook runs until
    // the parent activates.
    if (wasActive != activeInHierarchy_) PropagateActive(activeInHierarchy_);
}

void GameObject::PropagateActive(bool becameActive) {
    // Only objects whose own flag is on change state with their parent.
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (becameActive) {
            // A component added while its object was inactive gets its Awake here, on first
            // activation.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            scene_->StopRoutinesOf(c.get());
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (Transform* child : transform_.children()) {
        GameObject* o = child->gameObject();
        if (o->activeSelf_) o->PropagateActive(becameActive);
    }
}

}  // namespace lf
