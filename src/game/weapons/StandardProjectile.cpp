/*
 * Carries a shot from a growing start to its one hit. OnCreate fetches the body and starts the
 * growth, and OnStart then gives the body its single push. Hit deals damage once and destroys the
 * shot; the colour methods work on a particle system found by its place among the children.
 */
#include "game/weapons/StandardProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/StandardGun.h"

using engine::Vector3;

namespace {

// Checks both child counts before indexing, so a template of another shape yields null; reading
// the colour then gives white and setting it does nothing.
engine::ParticleSystem* TintedParticles(const engine::Transform& projectile) {
    if (projectile.childCount() < 1) return nullptr;
    const engine::Transform& visual = *projectile.GetChild(0);
    return visual.childCount() > 1 ? visual.GetChild(1)->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void StandardProjectile::OnCreate() {
    // Replaces the base's step: the standard shot keeps its template size.
    rb = gameObject().GetComponent<engine::Rigidbody>();
    forwardSpeed = DEFAULT_SPEED;
    // Read before the scale is zeroed, because it is the size the tween grows back to.
    Vector3 size = transform().localScale();
    transform().SetLocalScale(Vector3::zero());
    engine::Tween::Scale(transform(), size, GROW_DURATION);
}

void StandardProjectile::OnStart() {
    if (rb) rb->AddForce({0, 0, forwardSpeed}, engine::ForceMode::VelocityChange);
}

engine::Color StandardProjectile::ProjectileColor() const {
    const engine::ParticleSystem* particles = TintedParticles(transform());
    return particles ? particles->startColor : engine::Color::white();
}

void StandardProjectile::SetProjectileColor(engine::Color color) {
    if (engine::ParticleSystem* particles = TintedParticles(transform())) particles->startColor = color;
}

void StandardProjectile::Hit(Enemy& enemy) {
    // Contacts after the first are ignored, so one shot cannot hurt two enemies.
    if (!TakeFirstHit()) return;
    DealDamage(enemy, damage);
    if (hasKnockback && enemy.Hp() > 0)
        enemy.Knockback(engine::Vector2(0, StandardGun::DEFAULT_KNOCKBACK), KNOCKBACK_RECOVERY_ACC);
    DestroyProjectile();
}
