#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// Owns every object of the running game and drives their components'
/// moments. Components run in creation order.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the current engine.
    static Scene& current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    GameObject* FindByName(std::string_view name) const;
    GameObject* FindByTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllByTag(std::string_view tag) const;
    /// The first component of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) return t;
        return nullptr;
    }
    size_t objectCount() const { return objects_.size() - objectHoles_; }
    size_t componentCount() const { return components_.size() - componentHoles_; }
    /// Visits every object, in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const auto& object : objects_)
            if (object) fn(*object);
    }

    void RequestDestroy(GameObject& object, float delay);
    void RequestDestroy(Component& component, float delay);
    void MarkPersistent(GameObject& object);

    // Frame steps, in the order the engine calls them.
    void RunStarts();
    void RunPhysicsStepHooks();
    void RunFrameHooks();
    void RunLateFrameHooks();
    /// Counts down delayed destructions by the frame's scaled time.
    void AdvanceDelayedDestroys(float scaledDelta);
    /// Removes everything destroyed this frame: destruction moments first,
    /// then the objects themselves.
    void RemoveDestroyed();
    /// Destroys every object not kept through scene loads, at once.
    void UnloadNonPersistent();
    /// Destroys everything, persistent objects included (engine shutdown).
    void DestroyAll();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    /// Runs creation moments of components on active objects under `root`
    /// that have not had one yet, in order (used after building a template).
    void CreatePending(GameObject& root);

private:
    friend class GameObject;
    void Register(Component& component);
    template <class Fn>
    void RunMoment(int list, Component::Moment moment, Fn&& call);
    /// The working lists of a removal, kept between frames so that removing
    /// allocates nothing once they have grown.
    struct Removal {
        std::vector<GameObject*> objects, stack, doomedObjects;
        std::vector<Component*> components, batch, doomed;
        std::vector<Transform*> parents;
    };
    void Remove(Removal& r);
    void CollectDoomed(Removal& r);
    void Forget(Component& component);
    void CompactIfSparse();

    // Removal leaves a hole (null) instead of shifting the rest: the lists
    // close their holes when they are walked or when half of them are holes.
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    size_t objectHoles_ = 0, componentHoles_ = 0;
    /// Per moment (physics step, frame, late frame), the components that may
    /// handle it, in creation order.
    std::vector<Component*> momentLists_[3];
    std::vector<Ref<Component>> pendingStart_, starting_;
    std::vector<GameObject*> destroyedObjects_;  // asked for removal this frame
    std::vector<Component*> destroyedComponents_;
    struct Delayed {
        Ref<Object> target;
        bool isObject;
        float remaining;
    };
    std::vector<Delayed> delayed_, due_;
    bool anyDestroyRequested_ = false;
    Removal removal_;
    bool removalRunning_ = false;  // a removal started by a destruction moment gets lists of its own
};

/// The first component of type T on an active object of the current scene.
template <class T>
T* FindObjectOfType() {
    return Scene::current().FindObjectOfType<T>();
}

}  // namespace engine
