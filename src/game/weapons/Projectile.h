#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Shooter;

/// The base of everything a gun fires. The gun sets `gun` and the damage
/// right after the projectile is made.
class Projectile : public engine::Component {
public:
    /// The gun that fired it; its type decides how the projectile's hits work.
    engine::Ref<Shooter> gun;

    float Damage() const { return damage; }
    /// A negative damage is refused (logged) and the old value kept.
    void SetDamage(float value);

protected:
    float damage = 0;
};
