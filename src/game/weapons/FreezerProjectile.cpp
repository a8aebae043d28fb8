/*
 * Each frame turns the shot to face its target, while each physics step drives its body at a speed
 * that a tween raises separately.
 */
#include "game/weapons/FreezerProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/common/PhysicsUtils.h"
#include "game/enemies/Enemy.h"

using engine::Vector3;

void FreezerProjectile::OnCreate() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    forwardSpeed = DEFAULT_SPEED;
    engine::Tween::To(this, [this] { return forwardSpeed; }, [this](float v) { forwardSpeed = v; }, TOP_SPEED, 1);
    engine::Destroy(&gameObject(), KILL_TIME);
}

void FreezerProjectile::OnFrame() {
    if (!target) return;
    Vector3 p = transform().position();
    Vector3 t = target->position();
    // The heading keeps the shot's own height as its vertical part.
    transform().SetRotation(engine::Quaternion::LookRotation({t.x - p.x, p.y, t.z - p.z}, Vector3::up()));
}

void FreezerProjectile::OnPhysicsStep() {
    Vector3 direction;
    if (target) {
        Vector3 d = target->position() - transform().position();
        // Dropping y keeps the drive level: an offset of (3, 5, 4) becomes (0.6, 0, 0.8), so a
        // height difference takes nothing from the ground speed.
        direction = Vector3{d.x, 0, d.z}.normalized();
    } else {
        direction = transform().forward().normalized();
    }
    PhysicsUtils::AddForceToReachVelocity(rb.get(), direction * forwardSpeed, DEFAULT_ACCELERATION);
}

void FreezerProjectile::Hit(Enemy& enemy) {
    // Removal waits at least a frame, so a second enemy can be touched meanwhile; this turns it
    // away.
    if (!TakeFirstHit()) return;
    DealDamage(enemy, damage);
    DestroyProjectile();
}
