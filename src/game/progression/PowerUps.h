#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

class Shooter;

/// The choice offered at every level-up. Three seconds of real time after a
/// level-up it stops game time, shows the panel of cards (each child of this
/// object is one) and waits for a tap; the tapped card raises the upgrade,
/// which the player or the named gun applies. Level-ups that come while a
/// choice is waiting or shown are offered one after the other, 0.1 s apart.
/// The state stays Playing all along: only the time scale stops play. A
/// level that ends while the cards are up (its last enemy fell in the frame
/// they came) closes them, so time runs on to the result. An offer that is
/// due while the game is paused or the screen still flashes from a hit
/// waits for them to end.
class PowerUps final : public engine::Component {
public:
    /// The kinds of card; also the index of a card's icon.
    enum class PowerUpType : int32_t {
        StandardGunUpgrade = 0,
        LightningUpgrade = 1,
        ShotgunUpgrade = 2,
        BoomerangGunUpgrade = 3,
        BigBangGunUpgrade = 4,
        FireRateUpgrade = 5,
        DamageUpgrade = 6,
    };

    /// Seconds of real time between a first level-up and its offer.
    static constexpr float WAIT_TIME = 3;
    /// Seconds of real time between a choice and the next waiting offer.
    static constexpr float CHAINED_WAIT_TIME = 0.1f;

    /// The controller of the running scene, for the report; set at creation.
    static inline PowerUps* instance = nullptr;

    /// Card icons, indexed by PowerUpType.
    std::vector<engine::ui::Sprite> powerUpTextures;

    static void Describe(engine::Fields<PowerUps>& f);

    /// The gun a card type upgrades, or null for the two bonuses and for a
    /// gun the level does not carry.
    static const Shooter* GunFor(PowerUpType type);

    int PendingUpgrades() const { return pendingUpgrades; }
    bool IsInMiddleOfUpgrade() const { return isInMiddleOfUpgrade; }
    /// The item names of the cards that can be tapped now; empty while no
    /// choice is open.
    std::vector<std::string> OpenOffer() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInit();
    void OnLevelUp();
    void OnUpgrade(const std::string& item);
    void OnLevelEnd();
    engine::Routine WaitAndShow(float waitTime);
    static bool OfferHeldBack();
    void Show();
    void Hide();
    std::vector<PowerUpType> GenerateOffers() const;
    void SetPanelShown(bool shown);
    void SetCardsInteractable(bool interactable);
    void RemoveCardListeners();

    int pendingUpgrades = 0;
    bool isInMiddleOfUpgrade = false;
    std::vector<PowerUpType> shownOffers;  ///< the faces of the cards, in child order
    bool choosing = false;                 ///< the cards are up and can be tapped
    bool panelShown = false;               ///< the panel is up and game time stopped by it
};
