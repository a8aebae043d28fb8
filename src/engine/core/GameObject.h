#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A named, tagged object in the scene with a transform and components.
class GameObject final : public Object {
public:
    /// A new, empty, active object in the current scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating stops the routines of every component below; activating
    /// creates components that were never created because they were inactive.
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto* c = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(c), true);
        return c;
    }

    /// Adds a component whose creation moment runs later (loaders call
    /// Scene::CreatePending once the whole hierarchy is built).
    Component* AddComponentUncreated(std::unique_ptr<Component> component) {
        Component* c = component.get();
        Attach(std::move(component), false);
        return c;
    }

    template <class T>
    T* GetComponent() const {
        // The transform comes first: only a search that could match it looks there.
        size_t first = std::is_base_of_v<T, Transform> ? 0 : 1;
        for (size_t i = first; i < components_.size(); ++i)
            if (auto* t = As<T>(components_[i].get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->children_)
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component, bool createNow);
    void RefreshActiveInHierarchy();
    void UpdateActiveFlags(std::vector<GameObject*>& activated);
    /// The component as a T, or null. A class with no subclasses is matched
    /// by its exact type: the game's searches ask every collider in range
    /// for its enemy. Any other is answered by what its type answered before.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return ComponentCast<T>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (auto* child : transform_->children_) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    uint32_t sceneIndex_ = 0;  // in the scene's creation-order list
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool removing_ = false;
    bool persistent_ = false;  // kept across scene loads
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Requests removal at the end of the frame (or after `delay` seconds of
/// scaled time). Until then the target stays readable and its Refs true.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
/// Keeps an object (a root object) through scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
