/*
 * Sets up and tears down the contact manifold that a one-point contact algorithm writes into, and
 * files each step's point in it. The constructor borrows the manifold it is handed or asks the
 * dispatcher for one, and ownManifold_ records which. The destructor, the manifold listing and the
 * refresh in Report all act on that flag.
 */
#include "engine/physics/OnePointAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {

OnePointAlgorithm::OnePointAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                     bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold), swapped_(swapped) {
    // A compound body's parts share its manifold; a pair of its own needs one.
    const btCollisionObject* first = First(body0, body1)->getCollisionObject();
    const btCollisionObject* second = Second(body0, body1)->getCollisionObject();
    // When the dispatcher says the pair needs no collision, manifold_ stays null. A new manifold
    // takes the bodies in the algorithm's order, not the dispatcher's, to match the order of the
    // shapes.
    if (!manifold_ && m_dispatcher->needsCollision(first, second)) {
        manifold_ = m_dispatcher->getNewManifold(first, second);
        ownManifold_ = true;
    }
}

OnePointAlgorithm::~OnePointAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void OnePointAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // A borrowed manifold is left out, as each part sharing it would otherwise add it again.
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void OnePointAlgorithm::Report(btManifoldResult* result, const btVector3& normal, const btVector3& onSecond,
                               btScalar distance) {
    // Must come first: the result adds and refreshes points in the manifold set here. manifold_
    // must not be null.
    result->setPersistentManifold(manifold_);
    if (distance < manifold_->getContactBreakingThreshold()) result->addContactPoint(normal, onSecond, distance);
    // Runs even when no point was added, so old points are dropped as the shapes move apart.
    if (ownManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

}  // namespace engine
