#pragma once

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactFinder.h"

namespace engine {

class Collider;
class GameObject;

/// Remembers which collider pairs touched in the previous step and turns
/// this step's contacts into OnTriggerEnter (first step of a trigger
/// overlap), OnTriggerStay (each later step) and OnCollisionEnter (first
/// step of a solid contact). Each goes to the components of the collider's
/// object and of its body's object, with the other collider.
///
/// Callbacks may destroy objects, flip trigger flags, disable colliders or
/// run queries: every delivery first checks that both colliders are still
/// there and enabled, so a disabled or removed collider gets nothing more.
class ContactTracker {
public:
    void Update(const std::vector<FoundContact>& found, const std::vector<ContactPoint>& points);
    /// Forgets every pair (a new scene).
    void Clear() { previous_.clear(); }

private:
    enum class Kind { TriggerEnter, TriggerStay, CollisionEnter };
    struct Key {
        uint64_t pair;
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    struct Side {
        Ref<Collider> collider;
        uint32_t order = 0;
        Vector3 velocity;
    };
    struct Event {
        Kind kind;
        Side a, b;
        uint32_t firstPoint = 0, pointCount = 0;  // solid contacts in points_, normals from b towards a
    };

    void Deliver(const Event& e);
    void DeliverTo(const Event& e, const Side& self, const Side& other, bool flipNormals);

    std::vector<Key> previous_, current_;
    std::vector<std::pair<Key, uint32_t>> order_;  // this step's contacts by key
    std::vector<Event> events_;
    std::vector<ContactPoint> points_;  // the events' contact points, one run per event
    Collision collision_;               // filled for each side in turn; its buffer is reused
};

}  // namespace engine
