#pragma once

#include "engine/core/Component.h"

/// What the player needs of the gun rack it carries: pausing and resuming
/// the guns, and their summed power level. The rack of the weapons
/// implements it, so the player knows no gun.
class GunRack : public engine::Component {
public:
    /// Pauses every gun.
    virtual void StopShooting() = 0;
    /// Un-pauses every gun.
    virtual void ResumeShooting() = 0;
    /// The guns' power levels added up; every gun counts, active or not.
    virtual float GetPowerLevelSum() const = 0;
};
