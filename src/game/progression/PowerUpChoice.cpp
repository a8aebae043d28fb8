/*
 * Fills one card from a fixed table of faces and turns a tap on it into an Upgrade event.
 * PowerUps::Show calls SetPowerUp and then PopIn for each card it fills, and PowerUps takes the
 * listeners off again after a pick or at the level's end. The pop, the press and the release all
 * work from initialScale.
 */
#include "game/progression/PowerUpChoice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameEvents.h"
#include "game/framework/Level.h"
#include "game/player/Player.h"
#include "game/progression/PickFlight.h"
#include "game/weapons/Shooter.h"

namespace {

// `item` is the name sent with the Upgrade event and listed by PowerUps::OpenOffer; the other two
// only fill labels.
struct Face {
    const char* title;
    const char* item;
    const char* description;
};

// By PowerUpType.
constexpr Face FACES[] = {
    {"Pistol", "StandardGun", "Straight shots, harder each level"},
    {"Lightning", "LightningGun", "Bolts strike enemies from the sky"},
    {"Shotgun", "Shotgun", "A spray of pellets at the nearest"},
    {"Boomerang", "Boomerang", "Spins out and back through crowds"},
    {"Big Bang", "BigBang", "A shell that bursts in the crowd"},
    {"Fire Rate", "FireRate", "+10% fire rate for every gun"},
    {"Damage", "Damage", "+10% damage for every gun"},
};

// The table's order must follow the enum's values 0 to 6. A negative value turns into a huge
// index, so it gives null as well.
const Face* FaceOf(PowerUps::PowerUpType type) {
    auto index = static_cast<size_t>(type);
    return index < std::size(FACES) ? &FACES[index] : nullptr;
}

/// The step a bonus multiplier has reached: 1 with none taken, 3 after two.
std::string BonusStep(float multiplier) {
    float step = multiplier * 10.0f - 9.0f;  // single precision, as the label always has been
    // Rounds before the cast, which would cut a result just below 3 down to 2.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(step))));
}

}  // namespace

const char* PowerUpChoice::ItemName(PowerUps::PowerUpType type) {
    const Face* face = FaceOf(type);
    return face ? face->item : "";
}

const char* PowerUpChoice::Description(PowerUps::PowerUpType type) {
    const Face* face = FaceOf(type);
    return face ? face->description : "";
}

std::string PowerUpChoice::LevelText(PowerUps::PowerUpType type) {
    using Type = PowerUps::PowerUpType;
    const Player* player = Player::instance;
    if (type == Type::FireRateUpgrade) return BonusStep(player ? player->fireRateMultiplier : 1);
    if (type == Type::DamageUpgrade) return BonusStep(player ? player->damageMultiplier : 1);
    const Shooter* gun = PowerUps::GunFor(type);
    // A missing gun counts as level 0 and reads "1"; a gun at 2 reads "3", and one just below
    // MAX_LEVEL reads "MAX".
    int next = (gun ? gun->Level() : 0) + 1;
    return next == Shooter::MAX_LEVEL ? "MAX" : std::to_string(next);
}

void PowerUpChoice::OnCreate() { initialScale = transform().localScale(); }

template <class T>
T* PowerUpChoice::Part(int child, int grandChild) const {
    // Only the upper ends are checked, so both indexes must be zero or more. A missing child or
    // component gives null, and callers then skip that part.
    if (child >= transform().childCount()) return nullptr;
    engine::Transform* holder = transform().GetChild(child);
    if (grandChild >= holder->childCount()) return nullptr;
    return holder->GetChild(grandChild)->gameObject().template GetComponent<T>();
}

void PowerUpChoice::SetPowerUp(PowerUps::PowerUpType type, const engine::ui::Sprite& icon) {
    // Comes before the face check, so a type without a face still changes the icon but neither the
    // labels nor the button.
    if (auto* image = Part<engine::ui::Image>(1, 0)) image->sprite = icon;
    const Face* face = FaceOf(type);
    if (!face) return;
    if (auto* title = Part<engine::ui::Text>(2, 0)) title->text = face->title;
    if (auto* level = Part<engine::ui::Text>(2, 1)) level->text = "LVL " + LevelText(type);
    if (auto* description = Part<engine::ui::Text>(2, 2)) description->text = face->description;
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        std::string item = face->item;
        engine::Ref<PowerUpChoice> self(this);
        // This adds a listener and replaces none: if the old one were not removed between offers,
        // a single tap would raise two upgrades. Item and icon are captured by value because the
        // listener outlives this call.
        button->AddListener([item, self, icon] {
            PickFlight* flight = Framework::Level::pickFlight.get();
            // Without a card or a flight object only the animation is dropped; the upgrade is
            // still sent.
            if (self && flight) flight->Fly(icon, self->transform());
            if (auto* events = Framework::GameEvents::instance) events->Upgrade(item);
        });
    }
}

void PowerUpChoice::PopIn(int index) {
    engine::Tween::Kill(&transform());
    // Cards 0, 1 and 2 start at 0.6, 0.48 and 0.36 of their size and all take the same time, so
    // the stagger comes from the start size, not from a delay. The floor of 0.1 keeps the scale
    // positive from index 5 on.
    transform().SetLocalScale(initialScale * std::max(POP_FROM - POP_STAGGER * static_cast<float>(index), 0.1f));
    // PowerUps::Show has already stopped game time, so a scaled tween would stand still.
    engine::Tween::Scale(transform(), initialScale, POP_DURATION).SetEase(engine::Ease::OutBack).SetUnscaledTime();
}

// Like the two getters below, reads back the text the card shows, or gives an empty string when
// the label is missing.
std::string PowerUpChoice::Title() const {
    auto* title = Part<engine::ui::Text>(2, 0);
    return title ? title->text : std::string();
}

std::string PowerUpChoice::LevelLabel() const {
    auto* level = Part<engine::ui::Text>(2, 1);
    return level ? level->text : std::string();
}

std::string PowerUpChoice::DescriptionLabel() const {
    auto* description = Part<engine::ui::Text>(2, 2);
    return description ? description->text : std::string();
}

void PowerUpChoice::OnPointerDown(const engine::ui::PointerEventData&) {
    engine::Tween::Kill(&transform());  // a press ends the pop at once
    transform().SetLocalScale(initialScale * 0.9f);
}

void PowerUpChoice::OnPointerUp(const engine::ui::PointerEventData&) { transform().SetLocalScale(initialScale); }
