/*
 * The frame step gathers time and calls the concrete gun's Shoot, which in turn asks the base for
 * projectiles. Upgrades arrive as events between start and destruction and fill the timer, so they
 * reach Shoot by the same path. A template that cannot supply the right projectile is reported as
 * a load error, and the caller gets null.
 */
#include "game/weapons/Shooter.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"
#include "game/weapons/Projectile.h"

namespace {

constexpr const char* PROJECTILES_CONTAINER = "Projectiles";

}  // namespace

const char* Shooter::GunTypeName(GunType type) {
    switch (type) {
        case GunType::Standard: return "Standard";
        case GunType::Freezer: return "Freezer";
        case GunType::Lightning: return "Lightning";
        case GunType::Boomerang: return "Boomerang";
        case GunType::BigBang: return "BigBang";
        case GunType::Shotgun: return "Shotgun";
    }
    return "Unknown";
}

// Without a player the factor is 1, so the gun's own rate stands.
float Shooter::FireRate() const { return fireRate * (Player::instance ? Player::instance->fireRateMultiplier : 1.0f); }

float Shooter::Damage() const { return damage * (Player::instance ? Player::instance->damageMultiplier : 1.0f); }

// Upgrades raise the level without a cap, so the clamp keeps the index inside the table.
float Shooter::GetPowerLevel() const { return powerLevels[std::clamp(level, 0, MAX_LEVEL)]; }

void Shooter::OnStart() {
    if (auto* events = Framework::GameEvents::instance) events->OnUpgrade.Subscribe(this, &Shooter::OnUpgrade);
}

void Shooter::OnDestroy() {
    // Pairs with the subscription in OnStart, so the event keeps no handler to a destroyed gun.
    if (auto* events = Framework::GameEvents::instance) events->OnUpgrade.Unsubscribe(this, &Shooter::OnUpgrade);
}

void Shooter::OnFrame() {
    // A paused gun gathers no time, so on resuming it continues the period it had begun.
    if (fireRate == 0 || isPaused) return;
    projectileTimer += engine::Time::deltaTime();
    // A rate of 2 with a bonus of 1.5 gives 3 salvos per second, a period of a third of a second.
    if (projectileTimer >= 1 / FireRate()) {
        Shoot();
        // Back to zero rather than down by one period: a frame lasting three periods fires one
        // salvo and drops the rest.
        projectileTimer = 0;
    }
}

void Shooter::OnUpgrade(const std::string& item) {
    // Each subscribed gun hears every upgrade; the object's name picks the one that levels up.
    if (item != gameObject().name()) return;
    ++level;
    // A full period on the timer: the new level shows in the next frame.
    if (fireRate != 0) projectileTimer = 1 / FireRate();
}

// A gun that cannot shoot is a fault of the data, as a file that fails to
// load is: said once, and the game stops there (see Resources::lastError).
void Shooter::DataFault(const std::string& what) {
    // The first load error is kept, so a gun that fails on each salvo does not report again.
    if (engine::Resources::lastError().empty()) engine::Resources::ReportLoadError(what);
}

Projectile* Shooter::InstantiateProjectile() {
    if (!projectileTemplate) {
        DataFault("Gun '" + gameObject().name() + "' has no projectile template");
        return nullptr;
    }
    if (!projectiles) projectiles = engine::GameObject::Find(PROJECTILES_CONTAINER);
    engine::Transform* parent = projectiles ? &projectiles->transform() : nullptr;
    engine::GameObject* object =
        engine::Instantiate(projectileTemplate, transform().position(), engine::Quaternion::identity(), parent);
    auto* projectile = object ? object->GetComponent<Projectile>() : nullptr;
    if (!projectile) {
        DataFault(projectileTemplate->file().string() + ": /: the projectile template of gun '" + gameObject().name() +
                  "' has no projectile");
        // The copy already exists in the scene, so it has to be removed before giving up.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Trigger hits are ignored while this is unset.
    projectile->gun = this;
    return projectile;
}

void Shooter::RefuseProjectile(Projectile& projectile) {
    DataFault(projectileTemplate->file().string() + ": /: the projectile template of gun '" + gameObject().name() +
              "' carries a projectile of another kind of gun");
    engine::Destroy(&projectile.gameObject());
}
