#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Enemy;
class Shooter;

/// The base of everything a gun fires. The gun sets `gun` and the damage
/// right after the projectile is made; each kind says in Hit what touching
/// an enemy does:
/// - standard and freezer shots hurt the first enemy they touch and vanish
///   a frame later (the single-hit rule; a standard shot may add its push);
/// - shotgun pellets apply their pellet rule to every enemy they touch;
/// - a boomerang applies its overlap rule in every physics step it
///   overlaps an enemy;
/// - lightning and Big Bang projectiles do their harm by themselves.
/// A shot whose gun has gone (its level unloaded) hurts nobody. Every kind
/// vanishes at the "ProjectileDestroyWall".
///
/// An enemy is found as the parent of the collider a projectile touches.
/// A kind with a creation step of its own replaces the base's, which only
/// enlarges the projectile on narrow screens.
class Projectile : public engine::Component {
public:
    /// The gun that fired it.
    engine::Ref<Shooter> gun;

    float Damage() const { return damage; }
    /// A negative damage is refused (logged) and the old value kept.
    void SetDamage(float value);

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    /// The projectile's tint: a plain stored value unless a kind maps it
    /// onto what it draws.
    virtual engine::Color ProjectileColor() const { return projectileColor; }
    virtual void SetProjectileColor(engine::Color color) { projectileColor = color; }

    /// Hurts `enemy` and counts the hit points it lost for the firing gun.
    void DealDamage(Enemy& enemy, float amount);

    /// What touching `enemy` does: nothing for a kind that harms by itself.
    virtual void Hit(Enemy&) {}
    /// True for a kind that hits in every physics step it overlaps an enemy
    /// rather than once as it touches it.
    virtual bool HitsWhileOverlapping() const { return false; }
    /// The single-hit rule: true for the first enemy touched, false after.
    bool TakeFirstHit();

    /// Switches the projectile off and destroys it after `delay` seconds of
    /// game time; even a delay of 0 waits for the next frame.
    void DestroyProjectile(float delay = 0);

    float damage = 0;

private:
    engine::Routine DestroyProjectileAfterDelay(float delay);

    bool hasCollidedWithEnemy = false;
    engine::Color projectileColor;
};
