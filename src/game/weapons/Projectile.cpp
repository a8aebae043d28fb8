#include "game/weapons/Projectile.h"

#include "engine/core/Debug.h"

void Projectile::SetDamage(float value) {
    if (value < 0) {
        engine::Debug::LogError("Damage cannot be less than zero!");
        return;
    }
    damage = value;
}
