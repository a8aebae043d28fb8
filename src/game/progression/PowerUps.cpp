#include "game/progression/PowerUps.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/framework/Level.h"
#include "game/player/HitPointsDisplay.h"
#include "game/player/Player.h"
#include "game/progression/PowerUpChoice.h"
#include "game/weapons/BigBangGun.h"
#include "game/weapons/BoomerangGun.h"
#include "game/weapons/LightningGun.h"
#include "game/weapons/ShotgunGun.h"
#include "game/weapons/StandardGun.h"

void PowerUps::Describe(engine::Fields<PowerUps>& f) {
    f.Field("powerUpTextures", &PowerUps::powerUpTextures);
}

using Framework::GameEvents;
using Framework::GameManager;

namespace {
constexpr int TOP_GUN_LEVEL_OFFERED = Shooter::MAX_LEVEL - 1;  // a gun at 4 still reaches the top with its card
}  // namespace

const Shooter* PowerUps::GunFor(PowerUpType type) {
    switch (type) {
        case PowerUpType::StandardGunUpgrade: return StandardGun::instance;
        case PowerUpType::LightningUpgrade: return LightningGun::instance;
        case PowerUpType::ShotgunUpgrade: return ShotgunGun::instance;
        case PowerUpType::BoomerangGunUpgrade: return BoomerangGun::instance;
        case PowerUpType::BigBangGunUpgrade: return BigBangGun::instance;
        default: return nullptr;
    }
}

void PowerUps::OnCreate() { instance = this; }

void PowerUps::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PowerUps::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnInit.Subscribe(this, &PowerUps::OnInit);
        events->OnLevelUp.Subscribe(this, &PowerUps::OnLevelUp);
        events->OnUpgrade.Subscribe(this, &PowerUps::OnUpgrade);
        events->OnWin.Subscribe(this, &PowerUps::OnLevelEnd);
        events->OnFail.Subscribe(this, &PowerUps::OnLevelEnd);
    }
}

void PowerUps::OnInit() {
    pendingUpgrades = 0;
    isInMiddleOfUpgrade = false;
    OnLevelEnd();  // a level jump from the console while the cards were up
}

void PowerUps::OnLevelEnd() {
    // Taps on the cards would be refused from now on (the level is over), so
    // the panel must not wait for one: it closes and game time runs again.
    if (!panelShown) return;
    choosing = false;
    RemoveCardListeners();
    Hide();
}

void PowerUps::OnLevelUp() {
    ++pendingUpgrades;
    if (isInMiddleOfUpgrade) return;  // the waiting or open offer takes this one up after it
    isInMiddleOfUpgrade = true;
    StartRoutine(WaitAndShow(WAIT_TIME));
}

engine::Routine PowerUps::WaitAndShow(float waitTime) {
    // Real time: a chained offer must come while game time stands still.
    if (waitTime > 0) co_await engine::WaitSecondsRealtime(waitTime);
    // Cards never come up over a paused game or a hit's red flash.
    while (OfferHeldBack()) co_await engine::NextFrame();
    bool playing = GameManager::instance && GameManager::instance->State() == GameManager::FrameworkState::Playing;
    if (playing && Player::instance && Player::instance->isAlive) Show();
}

bool PowerUps::OfferHeldBack() {
    const bool paused = GameManager::instance && GameManager::instance->State() == GameManager::FrameworkState::Pause;
    const HitPointsDisplay* hearts = Framework::Level::hearts.get();
    return paused || (hearts && hearts->IsFlashing());
}

void PowerUps::Show() {
    engine::Time::SetTimeScale(0);
    SetPanelShown(true);
    shownOffers = GenerateOffers();
    for (int i = 0; i < transform().childCount() && i < static_cast<int>(shownOffers.size()); ++i) {
        engine::GameObject& card = transform().GetChild(i)->gameObject();
        if (auto* button = card.GetComponent<engine::ui::Button>()) button->interactable = true;
        auto index = static_cast<size_t>(shownOffers[i]);
        if (auto* choice = card.GetComponent<PowerUpChoice>()) {
            choice->SetPowerUp(shownOffers[i], index < powerUpTextures.size() ? powerUpTextures[index] : engine::ui::Sprite{});
            choice->PopIn(i);
        }
    }
    choosing = true;
    Framework::Level::signals().CardsShown();
}

std::vector<PowerUps::PowerUpType> PowerUps::GenerateOffers() const {
    std::vector<PowerUpType> candidates{PowerUpType::DamageUpgrade, PowerUpType::FireRateUpgrade};
    for (PowerUpType gun : {PowerUpType::StandardGunUpgrade, PowerUpType::LightningUpgrade, PowerUpType::ShotgunUpgrade,
                            PowerUpType::BoomerangGunUpgrade, PowerUpType::BigBangGunUpgrade}) {
        // A gun the level does not carry cannot take its card.
        const Shooter* shooter = GunFor(gun);
        if (shooter && shooter->Level() <= TOP_GUN_LEVEL_OFFERED) candidates.push_back(gun);
    }
    const int cards = transform().childCount();
    if (static_cast<int>(candidates.size()) < cards)
        return {PowerUpType::DamageUpgrade, PowerUpType::FireRateUpgrade, PowerUpType::DamageUpgrade};
    std::vector<PowerUpType> offers;
    for (int i = 0; i < cards; ++i) {
        int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        offers.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    return offers;
}

void PowerUps::OnUpgrade(const std::string& item) {
    Framework::Level::signals().CardPicked(item);
    --pendingUpgrades;
    choosing = false;
    RemoveCardListeners();
    if (pendingUpgrades > 0) {
        StartRoutine(WaitAndShow(CHAINED_WAIT_TIME));
    } else {
        isInMiddleOfUpgrade = false;
        Hide();
    }
}

void PowerUps::Hide() {
    engine::Time::SetTimeScale(1);
    SetPanelShown(false);
    SetCardsInteractable(false);
}

std::vector<std::string> PowerUps::OpenOffer() const {
    std::vector<std::string> items;
    if (!choosing) return items;
    for (PowerUpType type : shownOffers) items.emplace_back(PowerUpChoice::ItemName(type));
    return items;
}

void PowerUps::SetPanelShown(bool shown) {
    panelShown = shown;
    if (engine::Transform* panel = transform().parent())
        if (auto* group = panel->gameObject().GetComponent<engine::ui::CanvasGroup>()) {
            group->alpha = shown ? 1.0f : 0.0f;
            // A hidden panel lets the pointer through, so a finger that steers
            // across it neither presses a card nor taps one when the cards come up.
            group->blocksRaycasts = shown;
        }
}

void PowerUps::RemoveCardListeners() {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* button = transform().GetChild(i)->gameObject().GetComponent<engine::ui::Button>())
            button->RemoveAllListeners();
}

void PowerUps::SetCardsInteractable(bool interactable) {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* button = transform().GetChild(i)->gameObject().GetComponent<engine::ui::Button>())
            button->interactable = interactable;
}
