#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's world with its own predictive contacts for fast bodies: Bullet's
/// sweep, contact point, friction and filters, except that a sweep leaves out
/// what the swept sphere already overlaps where it starts. The ordinary
/// contact is already holding such a pair apart, and a sweep starting inside
/// a sphere (a killed enemy's XP orbs all drop at one point) sends Bullet
/// through EPA, the longest steps of a level, for no contact worth having.
class PredictiveContactWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    void Sweep(btRigidBody& body, btScalar timeStep);
};

}  // namespace engine
