/*
 * Flies a shell to a fixed point and explodes it there. SetTargetPosition must come before
 * OnStart, which starts the two tweens towards that point. The tweens move x and z, while OnFrame
 * sets y from the distance still to go and calls BlowUp on arrival. BlowUp deals damage first,
 * then pushes the survivors, shows the effect and removes the shell.
 */
#include "game/weapons/BigBangProjectile.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/common/ObjectUtils.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/EnemySearch.h"

void BigBangProjectile::Describe(engine::Fields<BigBangProjectile>& f) {
    f.Field("hitEffect", &BigBangProjectile::hitEffect);
}

using engine::Tween;
using engine::Vector3;

void BigBangProjectile::OnCreate() {
    // A fallback removal, set at creation, for a shell that does not reach its target.
    engine::Destroy(&gameObject(), KILL_TIME);
    initialHeight = transform().position().y;
}

void BigBangProjectile::SetTargetPosition(Vector3 target) {
    targetPosition = {target.x, 0, target.z};
    distanceToTarget = initialDistanceToTarget = HorizontalDistanceToTarget();
}

float BigBangProjectile::HorizontalDistanceToTarget() const {
    Vector3 d = targetPosition - transform().position();
    return Vector3{d.x, 0, d.z}.magnitude();
}

void BigBangProjectile::OnStart() {
    // Linear easing on both axes with the same duration keeps the ground path straight and the
    // speed even, so the distance left falls steadily and the arc built on it is symmetrical in
    // time.
    Tween::MoveX(transform(), targetPosition.x, TIME_TO_REACH_TARGET).SetEase(engine::Ease::Linear);
    Tween::MoveZ(transform(), targetPosition.z, TIME_TO_REACH_TARGET).SetEase(engine::Ease::Linear);
}

void BigBangProjectile::OnFrame() {
    distanceToTarget = HorizontalDistanceToTarget();
    Vector3 p = transform().position();
    transform().SetPosition({p.x, CalculateCurrentHeight(), p.z});
    if (distanceToTarget < ARRIVAL_DISTANCE) BlowUp();
}

float BigBangProjectile::CalculateCurrentHeight() const {
    // A shell sent to its own launch point has no way to go: it is already there.
    float q = initialDistanceToTarget > 0 ? 1 - 2 * distanceToTarget / initialDistanceToTarget : 1;
    // A parabola in q, which runs from -1 at launch to 1 at the target. For a launch at height 1
    // and 30 away: 30 left gives height 1, 15 left gives 11 and 0 left gives 1 again.
    return initialHeight + MAX_HEIGHT * (1 - q * q);
}

void BigBangProjectile::BlowUp() {
    // Its removal takes a frame; until then the shell still sits on its target.
    if (hasExploded) return;
    hasExploded = true;
    Vector3 center = transform().position();
    EnemySearch search;
    // Damage goes before the push, so that enemies killed here are skipped by the hit point check
    // in the next loop.
    for (Enemy* enemy : search.InSphere(center, damageRange)) DealDamage(*enemy, damage);
    for (Enemy* enemy : search.InSphere(center, knockbackRange)) {
        if (enemy->Hp() <= 0) continue;
        Vector3 away = enemy->transform().position() - center;
        // The push fades with distance from 1.5 times the force at the centre to 0.5 at the rim.
        // With range 6 and force 400, an enemy 3 away gets 400 and one 6 away gets 200.
        float strength = knockbackForce * ((knockbackRange - away.magnitude()) / knockbackRange + 0.5f);
        Vector3 u = away.normalized();
        enemy->Knockback({strength * u.x, strength * u.z}, KNOCKBACK_RECOVERY);
    }
    if (auto* effect = ObjectUtils::InstantiateTempEffect(hitEffect, center, engine::Quaternion::identity()))
        effect->transform().SetLocalScale(Vector3::one() * EFFECT_SCALE);
    DestroyProjectile(0);
}
