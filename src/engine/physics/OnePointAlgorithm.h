#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btManifoldResult;

namespace engine {

/// A Bullet contact between two shapes found in closed form, where Bullet's
/// general convex path (GJK, EPA when deep) costs several times more: one
/// point per step, kept and refreshed in the pair's manifold like Bullet's
/// own sphere-box contact. `swapped` says the dispatcher's pair comes in the
/// other order than the algorithm's shapes.
class OnePointAlgorithm : public btActivatingCollisionAlgorithm {
public:
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes `Algorithm` for one order of its pair of shapes.
    template <class Algorithm>
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
            return new (memory) Algorithm(ci, body0, body1, m_swapped);
        }
    };

protected:
    OnePointAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, bool swapped);
    ~OnePointAlgorithm() override;

    /// The pair in the algorithm's order of shapes: the first, then the second.
    const btCollisionObjectWrapper* First(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1) const {
        return swapped_ ? body1 : body0;
    }
    const btCollisionObjectWrapper* Second(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1) const {
        return swapped_ ? body0 : body1;
    }
    /// Takes the step's point, on the second shape's surface with the normal
    /// pointing from it towards the first (negative distance: overlapping),
    /// when it is within the manifold's reach.
    void Report(btManifoldResult* result, const btVector3& normal, const btVector3& onSecond, btScalar distance);

    btPersistentManifold* manifold_ = nullptr;

private:
    bool ownManifold_ = false;
    bool swapped_;
};

}  // namespace engine
