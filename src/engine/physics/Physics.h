#pragma once

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/physics/QueryScope.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Queries of the running engine's physics world (empty without one). The
/// results are valid for the rest of the frame and come in the engine's
/// order (the order the colliders were created), triggers included unless
/// an overlap's scope leaves them out; disabled colliders and inactive
/// objects are left out.
///
/// The forms taking a buffer clear it and write the results into it, so a
/// caller that keeps its buffer queries without touching the heap once warm.
class Physics {
public:
    static constexpr Vector3 gravity{0, -9.81f, 0};

    /// Every collider the ray enters within maxDistance; one that holds the
    /// origin is not hit.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity);
    /// Every collider touching the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius);
    /// Every collider touching the axis-aligned box.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents);

    static void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits);
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& hits,
                              QueryScope scope = QueryScope::All);
    static void OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& hits,
                           QueryScope scope = QueryScope::All);
};

}  // namespace engine
