/*
 * The strike moves the projectile, deals the damage and then hands over to the flash, which plays
 * the effects and schedules the object's removal.
 */
#include "game/weapons/LightningProjectile.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/EnemySearch.h"

void LightningProjectile::Describe(engine::Fields<LightningProjectile>& f) {
    f.Field("bolt", &LightningProjectile::bolt);
}

using engine::Vector3;

void LightningProjectile::Struck() {
    if (!targetEnemy) return;
    Vector3 strikePoint = targetEnemy->transform().position() + Vector3{0, STRIKE_HEIGHT, 0};
    transform().SetPosition(strikePoint);
    DealDamage(*targetEnemy, damage);
    if (areaDamage != 0) {
        EnemySearch search;
        for (Enemy* enemy : search.InSphere(strikePoint, areaDamageRadius))
            if (enemy != targetEnemy.get()) DealDamage(*enemy, areaDamage);
    }
    Flash();
}

void LightningProjectile::Flash() {
    auto* sparks = gameObject().GetComponent<engine::ParticleSystem>();
    // Sparks of 0.5 s keep the projectile for 1 s; without sparks the lifetime is 0 and the bolt
    // has no time to fade.
    float lifetime = sparks ? 2 * sparks->main().duration : 0;
    if (sparks) sparks->Play();
    if (bolt) {
        bolt->SetActive(true);
        // The bolt thins away over the strike's life.
        Vector3 scale = bolt->transform().localScale();
        // Only x and z shrink, so the column keeps its height; sharing the lifetime with the
        // removal below ends both together.
        engine::Tween::Scale(bolt->transform(), {0, scale.y, 0}, lifetime).SetEase(engine::Ease::InQuad);
    }
    engine::Destroy(&gameObject(), lifetime);
}
