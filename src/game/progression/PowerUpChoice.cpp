#include "game/progression/PowerUpChoice.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"
#include "game/weapons/Shooter.h"

namespace {

struct Face {
    const char* title;
    const char* item;
};

// By PowerUpType.
constexpr Face FACES[] = {
    {"Pistol", "StandardGun"}, {"Lightning", "LightningGun"}, {"Shotgun", "Shotgun"}, {"Boomerang", "Boomerang"},
    {"Big Bang", "BigBang"},   {"Fire Rate", "FireRate"},     {"Damage", "Damage"},
};

const Face* FaceOf(PowerUps::PowerUpType type) {
    auto index = static_cast<size_t>(type);
    return index < std::size(FACES) ? &FACES[index] : nullptr;
}

/// The step a bonus multiplier has reached: 1 with none taken, 3 after two.
std::string BonusStep(float multiplier) {
    float step = multiplier * 10.0f - 9.0f;  // single precision, as the label always has been
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(step))));
}

}  // namespace

const char* PowerUpChoice::ItemName(PowerUps::PowerUpType type) {
    const Face* face = FaceOf(type);
    return face ? face->item : "";
}

std::string PowerUpChoice::LevelText(PowerUps::PowerUpType type) {
    using Type = PowerUps::PowerUpType;
    const Player* player = Player::instance;
    if (type == Type::FireRateUpgrade) return BonusStep(player ? player->fireRateMultiplier : 1);
    if (type == Type::DamageUpgrade) return BonusStep(player ? player->damageMultiplier : 1);
    const Shooter* gun = PowerUps::GunFor(type);
    int next = (gun ? gun->Level() : 0) + 1;
    return next == Shooter::MAX_LEVEL ? "MAX" : std::to_string(next);
}

void PowerUpChoice::OnCreate() { initialScale = transform().localScale(); }

template <class T>
T* PowerUpChoice::Part(int child, int grandChild) const {
    if (child >= transform().childCount()) return nullptr;
    engine::Transform* holder = transform().GetChild(child);
    if (grandChild >= holder->childCount()) return nullptr;
    return holder->GetChild(grandChild)->gameObject().template GetComponent<T>();
}

void PowerUpChoice::SetPowerUp(PowerUps::PowerUpType type, const engine::ui::Sprite& icon) {
    if (auto* image = Part<engine::ui::Image>(1, 0)) image->sprite = icon;
    const Face* face = FaceOf(type);
    if (!face) return;
    if (auto* title = Part<engine::ui::Text>(2, 0)) title->text = face->title;
    if (auto* level = Part<engine::ui::Text>(2, 1)) level->text = "LVL " + LevelText(type);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        std::string item = face->item;
        button->AddListener([item] {
            if (auto* events = Framework::GameEvents::instance) events->Upgrade(item);
        });
    }
}

std::string PowerUpChoice::Title() const {
    auto* title = Part<engine::ui::Text>(2, 0);
    return title ? title->text : std::string();
}

std::string PowerUpChoice::LevelLabel() const {
    auto* level = Part<engine::ui::Text>(2, 1);
    return level ? level->text : std::string();
}

void PowerUpChoice::OnPointerDown(const engine::ui::PointerEventData&) { transform().SetLocalScale(initialScale * 0.9f); }

void PowerUpChoice::OnPointerUp(const engine::ui::PointerEventData&) { transform().SetLocalScale(initialScale); }
