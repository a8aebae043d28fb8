#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"

namespace engine {

void ContactTracker::Update(const std::vector<FoundContact>& found, const std::vector<ContactPoint>& points) {
    // Sorting small keys is much cheaper than sorting the contacts themselves.
    order_.clear();
    for (uint32_t i = 0; i < found.size(); ++i) order_.push_back({{found[i].key, found[i].trigger}, i});
    std::sort(order_.begin(), order_.end());
    current_.clear();
    events_.clear();
    points_.clear();
    auto side = [](const ColliderState* c) {
        return Side{Ref<Collider>(c->collider), c->order, c->owner ? c->owner->velocityBefore : Vector3::zero()};
    };
    size_t p = 0;
    for (size_t i = 0; i < order_.size();) {
        // Several entries may name one pair (a compound's parts, a trigger
        // found both by overlap and along its path): they make one contact.
        Key key = order_[i].first;
        size_t end = i + 1;
        while (end < order_.size() && order_[end].first == key) ++end;
        const FoundContact& f = found[order_[i].second];
        current_.push_back(key);
        while (p < previous_.size() && previous_[p] < key) ++p;
        bool isNew = p == previous_.size() || previous_[p] != key;
        if (f.trigger || isNew) {
            Event e{f.trigger ? (isNew ? Kind::TriggerEnter : Kind::TriggerStay) : Kind::CollisionEnter, side(f.a),
                    side(f.b), static_cast<uint32_t>(points_.size())};
            for (size_t k = i; !f.trigger && k < end; ++k) {
                const FoundContact& part = found[order_[k].second];
                points_.insert(points_.end(), points.begin() + part.firstPoint,
                               points.begin() + part.firstPoint + part.pointCount);
            }
            e.pointCount = static_cast<uint32_t>(points_.size()) - e.firstPoint;
            events_.push_back(e);
        }
        i = end;
    }
    previous_.swap(current_);
    // Delivery may start queries and re-entrant work, but never another
    // step: the event list is stable while it is walked.
    for (const Event& e : events_) Deliver(e);
}

void ContactTracker::Deliver(const Event& e) {
    DeliverTo(e, e.a, e.b, false);
    DeliverTo(e, e.b, e.a, true);
}

void ContactTracker::DeliverTo(const Event& e, const Side& self, const Side& other, bool flipNormals) {
    auto live = [&] {
        return BulletScene::Live(self.collider.get(), self.order) && BulletScene::Live(other.collider.get(), other.order);
    };
    if (!live()) return;
    Collider& mine = *self.collider;
    Ref<GameObject> targets[2] = {&mine.gameObject(), &mine.bodyObject()};
    int targetCount = targets[0] == targets[1] ? 1 : 2;

    Kind kind = e.kind;
    Component::Moment moment = kind == Kind::TriggerEnter  ? Component::kTriggerEnter
                               : kind == Kind::TriggerStay ? Component::kTriggerStay
                                                           : Component::kCollisionEnter;
    Collision& collision = collision_;
    if (kind == Kind::CollisionEnter) {
        Collider& theirs = *other.collider;
        collision.collider = &theirs;
        collision.rigidbody = theirs.attachedRigidbody();
        collision.gameObject = &theirs.bodyObject();
        collision.relativeVelocity = other.velocity - self.velocity;
        collision.contacts.assign(points_.begin() + e.firstPoint, points_.begin() + e.firstPoint + e.pointCount);
        if (flipNormals)
            for (ContactPoint& c : collision.contacts) c.normal = -c.normal;
    }
    for (int t = 0; t < targetCount; ++t) {
        // Components added by a callback get the contact too; none are
        // removed before the end of the frame. Only a callback can end the
        // contact or remove the target, so only after one is that checked.
        GameObject* target = targets[t].get();
        for (size_t i = 0; target && i < target->components().size(); ++i) {
            Component& c = *target->components()[i];
            if (!c.Handles(moment)) continue;
            switch (kind) {
                case Kind::TriggerEnter: c.OnTriggerEnter(*other.collider); break;
                case Kind::TriggerStay: c.OnTriggerStay(*other.collider); break;
                case Kind::CollisionEnter: c.OnCollisionEnter(collision); break;
            }
            if (!live()) return;
            target = targets[t].get();
        }
    }
}

}  // namespace engine
