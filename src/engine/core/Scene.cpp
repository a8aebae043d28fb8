#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

Scene& Scene::current() { return Engine::current().scene(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    pendingStart_.emplace_back(&component);
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindByTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllByTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

void Scene::RequestDestroy(GameObject& object, float delay) {
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(&object), true, delay});
        return;
    }
    object.destroyRequested_ = true;
    anyDestroyRequested_ = true;
}

void Scene::RequestDestroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(&component), false, delay});
        return;
    }
    component.destroyRequested_ = true;
    anyDestroyRequested_ = true;
}

void Scene::MarkPersistent(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

template <class Fn>
void Scene::ForEachRunnable(Fn&& fn) {
    // Components added during the step are not started yet, so the size
    // taken at the beginning covers every component that may run.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->runnable_) fn(*c);
    }
}

void Scene::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (c->created_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->RefreshRunnable();
            c->OnStart();
        } else {
            pendingStart_.push_back(ref);  // starts once its object is active
        }
    }
}

void Scene::RunPhysicsStepHooks() {
    ForEachRunnable([](Component& c) { c.OnPhysicsStep(); });
}
void Scene::RunFrameHooks() {
    ForEachRunnable([](Component& c) { c.OnFrame(); });
}
void Scene::RunLateFrameHooks() {
    ForEachRunnable([](Component& c) { c.OnLateFrame(); });
}

void Scene::AdvanceDelayedDestroys(float scaledDelta) {
    if (delayed_.empty()) return;
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        if (!d.target) return true;
        d.remaining -= scaledDelta;
        if (d.remaining > 0) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        Object* target = d.target.get();
        if (!target) continue;
        if (d.isObject)
            RequestDestroy(*static_cast<GameObject*>(target), 0);
        else
            RequestDestroy(*static_cast<Component*>(target), 0);
    }
}

void Scene::RemoveDestroyed() {
    // Destruction moments may destroy more; repeat until nothing new.
    std::vector<Component*> doomed;
    std::vector<GameObject*> doomedObjects;
    while (anyDestroyRequested_) {
        anyDestroyRequested_ = false;
        std::vector<Component*> batch;
        for (auto& o : objects_) {
            if (!o->destroyRequested_ || o->removing_) continue;
            // The whole subtree goes with it.
            std::vector<GameObject*> stack{o.get()};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (g->removing_) continue;
                g->removing_ = true;
                doomedObjects.push_back(g);
                for (auto& c : g->components_)
                    if (!c->removing_) {
                        c->removing_ = true;
                        batch.push_back(c.get());
                    }
                for (auto* child : g->transform_->children_) stack.push_back(&child->gameObject());
            }
        }
        for (auto* c : components_)
            if (c->destroyRequested_ && !c->removing_) {
                c->removing_ = true;
                batch.push_back(c);
            }
        for (auto* c : batch) {
            if (c->created_) c->OnDestroy();
            doomed.push_back(c);
        }
    }
    if (doomed.empty()) return;

    auto& routines = Engine::current().routines();
    for (auto* c : doomed) routines.StopAllOf(*c);
    std::erase_if(components_, [](Component* c) { return c->removing_; });

    // Lone components: remove them from their objects.
    for (auto* c : doomed) {
        GameObject* g = c->gameObject_;
        if (g->removing_) continue;
        std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach removed subtrees from surviving parents, then free them.
    for (auto* g : doomedObjects) {
        Transform* parent = g->transform_->parent_;
        if (parent && !parent->gameObject().removing_) std::erase(parent->children_, g->transform_);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removing_; });
}

void Scene::UnloadNonPersistent() {
    for (auto& o : objects_)
        if (!o->transform().root().gameObject().persistent_) o->destroyRequested_ = true;
    anyDestroyRequested_ = true;
    RemoveDestroyed();
}

void Scene::DestroyAll() {
    for (auto& o : objects_) o->destroyRequested_ = true;
    anyDestroyRequested_ = true;
    RemoveDestroyed();
}

void Scene::BroadcastApplicationPause(bool paused) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (components_[i]->created_) components_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (components_[i]->created_) components_[i]->OnApplicationQuit();
}

void Scene::CreatePending(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
        }
    }
    for (size_t i = 0; i < root.transform_->children_.size(); ++i)
        CreatePending(root.transform_->children_[i]->gameObject());
}

}  // namespace engine
