#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class Projectile;

/// The base of every gun on the player's rack. It owns the fire timer, the
/// gun's level (0 = not owned), its damage and fire rate before the player's
/// bonuses, its power level per gun level and its pause flag. A concrete gun
/// sets its type, rate, damage and power levels at creation and says how one
/// salvo is fired.
///
/// A gun levels up when an upgrade names its own object ("StandardGun",
/// "Shotgun" ...), and then fires a salvo of its new level in its next frame.
class Shooter : public engine::Component {
public:
    enum class GunType : int32_t { Standard = 0, Freezer = 1, Lightning = 2, Boomerang = 3, BigBang = 4, Shotgun = 5 };
    static constexpr int GUN_TYPE_COUNT = 6;

    static constexpr int MAX_LEVEL = 5;

    /// The type's name in reports: "Standard", "Freezer", "Lightning" ...
    static const char* GunTypeName(GunType type);

    /// The kind of gun; projectiles read it to decide how their hits work.
    GunType gunType = GunType::Standard;

    /// The designer fields every gun has; a gun with fields of its own calls
    /// this from its Describe.
    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Field("projectileTemplate", &Shooter::projectileTemplate).Field("level", &Shooter::level);
    }

    int Level() const { return level; }
    /// For gun ranges and tests; in play a gun levels up through upgrades.
    void SetLevel(int value) { level = value; }
    /// Salvos per second with the player's fire-rate bonus.
    float FireRate() const;
    /// Damage of one projectile with the player's damage bonus.
    float Damage() const;

    void PauseShooting() { isPaused = true; }
    void ResumeShooting() { isPaused = false; }
    bool IsPaused() const { return isPaused; }
    /// The power level of the gun's current level (a level beyond the table
    /// counts as the last entry, a negative one as level 0).
    float GetPowerLevel() const;

    /// What this gun's projectiles have taken off enemies' hit points.
    float DamageDealt() const { return damageDealt; }
    void RecordDamage(float amount) { damageDealt += amount; }

    void OnStart() override;
    void OnDestroy() override;

protected:
    /// Counts game time and fires a salvo once a period has passed. Guns
    /// that add to their frame run this first.
    void OnFrame() override;
    /// Fires one salvo; at level 0 a gun fires nothing.
    virtual void Shoot() = 0;
    /// A projectile of this gun's template at the gun, under "Projectiles",
    /// already knowing its gun; null when the template cannot give one.
    Projectile* InstantiateProjectile();
    /// The same for a gun whose template must carry projectile kind `Kind`;
    /// a template with another kind is an error of the data (logged, its
    /// object removed, null returned).
    template <class Kind>
    Kind* InstantiateProjectileOf();

    engine::TemplateRef projectileTemplate;
    int level = 0;
    /// Salvos per second before the bonus; 0 means the gun never fires.
    float fireRate = 0;
    float damage = 0;
    /// Power level per gun level 0..5; zeros for a gun that sets none.
    std::array<float, MAX_LEVEL + 1> powerLevels{};

private:
    void OnUpgrade(const std::string& item);

    void RefuseProjectile(Projectile& projectile);
    static void DataFault(const std::string& what);

    float projectileTimer = 0;  ///< seconds of game time since the last salvo
    bool isPaused = false;
    engine::Ref<engine::GameObject> projectiles;  ///< the "Projectiles" container, found on first use
    float damageDealt = 0;
};

template <class Kind>
Kind* Shooter::InstantiateProjectileOf() {
    Projectile* projectile = InstantiateProjectile();
    auto* kind = dynamic_cast<Kind*>(projectile);
    if (projectile && !kind) RefuseProjectile(*projectile);
    return kind;
}
