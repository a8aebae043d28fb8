#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/GunRack.h"
#include "game/weapons/Shooter.h"

/// The player's gun rack: every child of its object is a gun. The player
/// pauses and resumes the whole rack, and the rack's summed power level
/// sizes the enemy waves.
class GunManager final : public GunRack {
public:
    /// The rack of the running level; set at creation.
    static inline GunManager* instance = nullptr;

    /// Pauses every gun, in child order.
    void StopShooting() override;
    /// Un-pauses every gun, in child order.
    void ResumeShooting() override;
    /// The guns' power levels added up; every child counts, active or not.
    float GetPowerLevelSum() const override;
    /// Calls `fn` with the gun of every child, in child order.
    template <class Fn>
    void ForEachGun(Fn&& fn) const {
        const engine::Transform& rack = transform();
        for (int i = 0; i < rack.childCount(); ++i)
            if (auto* gun = rack.GetChild(i)->gameObject().GetComponent<Shooter>()) fn(*gun);
    }

    void OnCreate() override;
    ~GunManager() override;
};
