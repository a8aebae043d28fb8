/*
 * Builds objects around their transform, attaches components and carries activity changes down the
 * hierarchy. Creation, lookup and destruction are passed on to the scene. A component's OnCreate
 * runs once: on attachment if its object is active and creation is wanted now, else when a later
 * activation finds it uncreated.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // Set before Attach, which compares against it and copies it into the component. Attached
    // first, the transform gets index 0, where GetComponent expects it.
    transform_ = t.get();
    Attach(std::move(t), true);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Scene::current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return Scene::current().FindByName(name); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return Scene::current().FindByTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Scene::current().FindAllByTag(tag);
}

void GameObject::Attach(std::unique_ptr<Component> component, bool createNow) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_;
    components_.push_back(std::move(component));
    // The transform has no moments of its own: keeping it out of the frame
    // lists halves their length.
    if (&c != transform_) scene_->Register(c);
    if (createNow && activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    std::vector<GameObject*> activated;
    UpdateActiveFlags(activated);
    // Creation moments run once the whole subtree is active.
    for (auto* object : activated)
        for (size_t i = 0; i < object->components_.size(); ++i) {
            // Indexed, because OnCreate may add components and reallocate the vector. The active
            // flag is tested again each time, since an earlier OnCreate may have switched the
            // object off.
            Component& c = *object->components_[i];
            if (!c.created_ && object->activeInHierarchy_) {
                c.created_ = true;
                c.OnCreate();
            }
        }
}

void GameObject::UpdateActiveFlags(std::vector<GameObject*>& activated) {
    Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged flag ends the descent, as children depend on it alone: activating an object
    // under an inactive parent leaves its subtree as it was.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->RefreshRunnable();
    if (now)
        activated.push_back(this);
    else
        for (auto& c : components_) Engine::current().routines().StopAllOf(*c);
    // Children come last because they read this object's new flag.
    for (auto* child : transform_->children_) child->gameObject().UpdateActiveFlags(activated);
}

void Destroy(GameObject* object, float delay) {
    if (object) object->scene().RequestDestroy(*object, delay);
}

// A null pointer is ignored, and the component's scene is reached through its object.
void Destroy(Component* component, float delay) {
    if (component) component->gameObject().scene().RequestDestroy(*component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->scene().MarkPersistent(*object);
}

}  // namespace engine
