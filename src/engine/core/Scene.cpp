/*
 * Keeps objects and components in creation-ordered lists, runs component moments over them and
 * takes destroyed ones out in a deferred step. Registration records a component's slot in the
 * lists, so Forget can blank it without a search. Destroy requests merely queue; RemoveDestroyed
 * collects the doomed subtrees, runs OnDestroy, stops their routines, blanks their slots and then
 * frees them. Blank slots keep the other indices valid until RunMoment or CompactIfSparse closes
 * the gaps and renumbers. Because component code may append to a list during a walk, RunMoment and
 * the broadcasts go by index up to a size taken beforehand.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

Scene& Scene::current() { return Engine::current().scene(); }

// The index is taken before the push, so the first object gets 0. objects_ holds the owning
// pointer; the returned raw pointer survives growth of the list and dies when Remove resets the
// slot.
GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->sceneIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// The lists hold raw pointers, since the object owns the component, so Forget has to blank them
// before it is freed. The start queue holds a Ref instead, which RunStarts tests before use.
void Scene::Register(Component& component) {
    component.sceneIndex_ = static_cast<uint32_t>(components_.size());
    components_.push_back(&component);
    for (int m = 0; m < 3; ++m) {
        component.momentIndex_[m] = static_cast<uint32_t>(momentLists_[m].size());
        momentLists_[m].push_back(&component);
    }
    pendingStart_.emplace_back(&component);
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindByTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllByTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// A zero or negative delay queues the object for the next RemoveDestroyed. Asking twice queues it
// once, because destroyRequested_ is tested before it is set.
void Scene::RequestDestroy(GameObject& object, float delay) {
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(&object), true, delay});
        return;
    }
    if (!object.destroyRequested_) destroyedObjects_.push_back(&object);
    object.destroyRequested_ = true;
    anyDestroyRequested_ = true;
}

void Scene::RequestDestroy(Component& component, float delay) {
    // Removal follows an object's transform_ without a null check, so a transform has to live as
    // long as its object.
    if (dynamic_cast<Transform*>(&component)) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(&component), false, delay});
        return;
    }
    if (!component.destroyRequested_) destroyedComponents_.push_back(&component);
    component.destroyRequested_ = true;
    anyDestroyRequested_ = true;
}

// The mark goes on the root because UnloadNonPersistent asks the root; marking a child therefore
// keeps its whole tree.
void Scene::MarkPersistent(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

// kept never exceeds i, so packing cannot overwrite an entry still to be visited. With [A, null,
// B] and C added during A's call, n is 3: A stays at 0, B moves to 1, C to 2, and the size drops
// from 4 to 3.
template <class Fn>
void Scene::RunMoment(int list, Component::Moment moment, Fn&& call) {
    // One walk runs the moment and closes the list's holes: removed
    // components and those that turned out not to handle it drop out.
    // Components added during the walk are not started yet; they stay at
    // the end for the next walk.
    auto& items = momentLists_[list];
    size_t n = items.size(), kept = 0;
    auto keep = [&](Component* c) {
        items[kept] = c;
        c->momentIndex_[list] = static_cast<uint32_t>(kept++);
    };
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c) continue;
        if (c->runnable_) call(*c);
        if (c->Handles(moment)) keep(c);
    }
    for (size_t i = n; i < items.size(); ++i) keep(items[i]);
    items.resize(kept);
}

void Scene::RunStarts() {
    // Starts may add components; those wait in the emptied list for the next frame.
    starting_.swap(pendingStart_);
    for (auto& ref : starting_) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (c->created_ && c->isActiveAndEnabled()) {
            // Set before OnStart, so a further queue entry for the same component would be passed
            // over.
            c->started_ = true;
            c->RefreshRunnable();
            c->OnStart();
        } else {
            pendingStart_.push_back(ref);  // starts once its object is active
        }
    }
    starting_.clear();
}

void Scene::RunPhysicsStepHooks() {
    RunMoment(0, Component::kPhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
}
void Scene::RunFrameHooks() {
    RunMoment(1, Component::kFrame, [](Component& c) { c.OnFrame(); });
}
void Scene::RunLateFrameHooks() {
    RunMoment(2, Component::kLateFrame, [](Component& c) { c.OnLateFrame(); });
}

// Counts down by scaled time, so a delta of 0 leaves the delays standing. A delay of 0.5 with
// deltas of 0.2 leaves 0.3, then 0.1, and falls due on the third call. Entries whose target has
// gone are dropped.
void Scene::AdvanceDelayedDestroys(float scaledDelta) {
    if (delayed_.empty()) return;
    due_.clear();
    std::erase_if(delayed_, [&](Delayed& d) {
        if (!d.target) return true;
        d.remaining -= scaledDelta;
        if (d.remaining > 0) return false;
        due_.push_back(d);
        return true;
    });
    for (auto& d : due_) {
        Object* target = d.target.get();
        if (!target) continue;
        if (d.isObject)
            RequestDestroy(*static_cast<GameObject*>(target), 0);
        else
            RequestDestroy(*static_cast<Component*>(target), 0);
    }
}

// Requests made inside OnDestroy land in the member queues and raise the flag again, which gives
// them another round. removing_ is set before OnDestroy runs, so an object asked for both directly
// and through its parent is collected once.
void Scene::CollectDoomed(Removal& r) {
    // Destruction moments may destroy more; repeat until nothing new.
    // Each round goes in creation order: whole objects first, then lone components.
    auto byCreation = [](const auto* x, const auto* y) { return x->sceneIndex_ < y->sceneIndex_; };
    std::vector<GameObject*>& objects = r.objects, &stack = r.stack, &doomedObjects = r.doomedObjects;
    std::vector<Component*>& components = r.components, &batch = r.batch, &doomed = r.doomed;
    while (anyDestroyRequested_) {
        anyDestroyRequested_ = false;
        objects.swap(destroyedObjects_);
        components.swap(destroyedComponents_);
        std::sort(objects.begin(), objects.end(), byCreation);
        std::sort(components.begin(), components.end(), byCreation);
        batch.clear();
        for (GameObject* o : objects) {
            // The whole subtree goes with it.
            stack.assign(1, o);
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
                // The stack pops the last child first: a parent with children A and B yields the
                // parent's components, then B's subtree, then A's.
                for (auto* child : g->transform_->children_) stack.push_back(&child->gameObject());
            }
        }
        for (Component* c : components)
            if (!c->removing_) {
                c->removing_ = true;
                batch.push_back(c);
            }
        objects.clear();
        components.clear();
        for (Component* c : batch) {
            // Components that never had OnCreate get no OnDestroy, but they are still removed.
            if (c->created_) c->OnDestroy();
            doomed.push_back(c);
        }
    }
}

void Scene::Forget(Component& c) {
    if (c.sceneIndex_ >= components_.size() || components_[c.sceneIndex_] != &c) return;  // a transform
    components_[c.sceneIndex_] = nullptr;
    ++componentHoles_;
    for (int m = 0; m < 3; ++m) {
        auto& items = momentLists_[m];
        // RunMoment may have dropped this component earlier, leaving its index stale; the slot may
        // now lie past the end or hold another component, so the pointer is compared first.
        if (c.momentIndex_[m] < items.size() && items[c.momentIndex_[m]] == &c) items[c.momentIndex_[m]] = nullptr;
    }
}

void Scene::RemoveDestroyed() {
    if (!anyDestroyRequested_) return;
    // Remove begins by clearing its lists, which would wipe those the outer removal is still
    // walking; hence the local set.
    if (removalRunning_) {
        Removal nested;
        Remove(nested);
        return;
    }
    removalRunning_ = true;
    Remove(removal_);
    removalRunning_ = false;
}

void Scene::Remove(Removal& r) {
    r.doomed.clear();
    r.doomedObjects.clear();
    r.parents.clear();
    CollectDoomed(r);
    std::vector<Component*>& doomed = r.doomed;
    std::vector<GameObject*>& doomedObjects = r.doomedObjects;
    std::vector<Transform*>& parents = r.parents;
    if (doomed.empty()) return;

    // Must precede the freeing: the predicate reads the owner, and destroying a suspended
    // coroutine runs the destructors of its locals, which may refer to that owner. If a routine is
    // running now, the entries are just marked and a later Compact destroys them.
    Engine::current().routines().StopAllOfWhere([](const Component& c) { return c.removing_; });
    for (Component* c : doomed) Forget(*c);

    // Lone components: remove them from their objects.
    for (Component* c : doomed) {
        GameObject* g = c->gameObject_;
        // Components of a doomed object are freed together with it below.
        if (g->removing_) continue;
        std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach removed subtrees from surviving parents (each parent's list
    // once), then free them in creation order.
    for (GameObject* g : doomedObjects) {
        Transform* parent = g->transform_->parent_;
        if (parent && !parent->gameObject().removing_) parents.push_back(parent);
    }
    // Three doomed children of one surviving parent add it three times; sorting and removing
    // duplicates leaves a single pass over its child list.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents)
        std::erase_if(parent->children_, [](Transform* child) { return child->gameObject().removing_; });
    std::sort(doomedObjects.begin(), doomedObjects.end(),
              [](const GameObject* x, const GameObject* y) { return x->sceneIndex_ < y->sceneIndex_; });
    for (GameObject* g : doomedObjects) {
        objects_[g->sceneIndex_].reset();
        ++objectHoles_;
    }
    CompactIfSparse();
}

// Compacts when strictly more than half the slots are holes: 5 of 10 stay, 6 of 10 are closed and
// the four survivors become 0 to 3. Order is preserved because sorting by sceneIndex_ stands for
// creation order. Renumbering is required, as Forget and Remove find slots by that index.
void Scene::CompactIfSparse() {
    if (objectHoles_ * 2 > objects_.size()) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = static_cast<uint32_t>(i);
        objectHoles_ = 0;
    }
    if (componentHoles_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = static_cast<uint32_t>(i);
        componentHoles_ = 0;
    }
}

// A delay of 0 merely queues, so objects_ does not change under this loop. Children are queued
// along with their roots, and removing_ keeps them from being collected twice.
void Scene::UnloadNonPersistent() {
    for (auto& o : objects_)
        if (o && !o->transform().root().gameObject().persistent_) RequestDestroy(*o, 0);
    RemoveDestroyed();
}

void Scene::DestroyAll() {
    for (auto& o : objects_)
        if (o) RequestDestroy(*o, 0);
    RemoveDestroyed();
}

// Components added by a callback lie beyond n and are not told. Holes and components without
// OnCreate are skipped.
void Scene::BroadcastApplicationPause(bool paused) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (components_[i] && components_[i]->created_) components_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (components_[i] && components_[i]->created_) components_[i]->OnApplicationQuit();
}

// Goes parent first, then children in order, and leaves inactive subtrees uncreated. created_ is
// set before OnCreate, so a nested call cannot run it twice. Sizes are read anew on each pass, so
// components or children appended by OnCreate are visited too.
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
