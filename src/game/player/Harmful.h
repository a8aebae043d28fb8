#pragma once

#include <string>

#include "engine/core/Component.h"

/// A thing that is not an enemy but costs the player a hit point when it
/// touches it (an enemy's bullet): it names the enemy it came from, so a
/// failed level can tell what cost its last hit point. The enemies' bullet
/// implements it, so the player knows no enemy.
class Harmful : public engine::Component {
public:
    /// The template name of the enemy that fired it; empty when unknown.
    virtual const std::string& FromEnemy() const = 0;
};
