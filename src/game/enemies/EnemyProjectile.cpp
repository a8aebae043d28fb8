/*
 * Moves a bullet each frame by its unit direction times speed plus a fixed drift, and books its
 * removal at creation, so lifetime must be set by then.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void EnemyProjectile::Describe(engine::Fields<EnemyProjectile>& f) {
    f.Field("speed", &EnemyProjectile::speed).Field("lifetime", &EnemyProjectile::lifetime);
}

using engine::Vector3;

namespace {

Vector3 NormalisedOrZero(Vector3 v) { return v.magnitude() > 0.00001f ? v / v.magnitude() : Vector3::zero(); }

}  // namespace

void EnemyProjectile::SetDir(Vector3 direction) { dir = NormalisedOrZero(direction); }

void EnemyProjectile::OnCreate() { engine::Destroy(&gameObject(), lifetime); }

void EnemyProjectile::OnFrame() {
    float dt = engine::Time::deltaTime();
    // With direction (0, 0, -1) and speed 10 the z parts add up to -6.5 units/s.
    transform().Translate(NormalisedOrZero(dir) * speed * dt + Vector3(0, 0, FORWARD_DRIFT) * dt);
}
