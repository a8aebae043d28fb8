/*
 * Turns the level's hit and kill signals into short-lived effects. OnStart subscribes and
 * OnDestroy takes the same pairs back, since the signals would otherwise call into a destroyed
 * component. Both handlers draw through the current Effects, do nothing without one, and size most
 * of what they draw by the enemy's scale. Enemy::TakeDamage reports a blow either as a hurt or as
 * a kill, so one blow does not draw both sets.
 */
#include "game/effects/HitEffects.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/effects/EffectSettings.h"
#include "game/framework/Level.h"

using engine::Color;
using engine::Vector3;

namespace {

constexpr Color SPARK{1, 0.85f, 0.45f, 1};
constexpr Color RIM{1, 1, 1, 0.4f};
constexpr Color NUMBER{1, 0.95f, 0.6f, 1};
constexpr Color FALLBACK{0.9f, 0.3f, 0.25f, 1};
constexpr float CHEST_HEIGHT = 1.1f;  // of the figure, which is 2 high
constexpr float RIM_TIME = 0.12f;     // a little longer than the grey flash, so the eye catches it

/// Damage as a player reads it: from 10 up whole, below with a tenth unless it is whole.
std::string DamageText(float damage) {
    char text[16];
    // The limit is 9.95 and not 10 because one decimal would round 9.97 up to "10.0". So 9.97
    // reads "10", 12.6 reads "13", 3.25 keeps a tenth, and 3 is printed as "3.0" and cut to "3"
    // below.
    if (damage >= 9.95f)
        std::snprintf(text, sizeof text, "%ld", std::lround(damage));
    else
        std::snprintf(text, sizeof text, "%.1f", damage);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

Color Brighter(Color c) { return Color::Lerp(c, Color::white(), 0.45f); }

// Takes x for the whole scale, as enemies are scaled evenly. A hurt enemy has already shrunk when
// its hit is reported, so the effects fit its new size.
float ScaleOf(const Framework::EnemyHit& hit) { return hit.enemy ? hit.enemy->transform().localScale().x : 1; }

/// What the enemy looks like now: its figure's colour, wounds and all.
Color ColourOf(const Framework::EnemyHit& hit) {
    auto* figure = hit.enemy ? hit.enemy->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    return figure ? figure->sharedMaterial()->color : FALLBACK;
}

}  // namespace

void HitEffects::OnStart() {
    auto& signals = Framework::Level::signals();
    signals.OnEnemyHit.Subscribe(this, &HitEffects::OnEnemyHit);
    signals.OnEnemyKilled.Subscribe(this, &HitEffects::OnEnemyKilled);
}

void HitEffects::OnDestroy() {
    auto& signals = Framework::Level::signals();
    signals.OnEnemyHit.Unsubscribe(this, &HitEffects::OnEnemyHit);
    signals.OnEnemyKilled.Unsubscribe(this, &HitEffects::OnEnemyKilled);
}

void HitEffects::OnEnemyHit(const Framework::EnemyHit& hit) {
    engine::Effects* fx = engine::Effects::current();
    if (!fx) return;
    const float scale = ScaleOf(hit);
    // At scale 1.5 the chest lies 1.65 above the enemy's position.
    const Vector3 chest = hit.position + Vector3(0, CHEST_HEIGHT * scale, 0);
    // The shots come from the player's side (-z).
    fx->Sparks(chest + Vector3(0, 0, -0.5f * scale), SPARK, 6, 7, 0.45f, 0.22f);
    fx->Glow(chest + Vector3(0, 0, -0.4f * scale), {1, 0.95f, 0.8f, 0.9f}, 1.1f, 0.07f);
    fx->Glow(chest, RIM, 2.2f * scale, RIM_TIME);
    if (EffectSettings::DamageNumbersShown())
        fx->Label(chest + Vector3(0, 1.2f * scale, 0), DamageText(hit.damage), NUMBER, 0.03f, 0.7f);
}

void HitEffects::OnEnemyKilled(const Framework::EnemyHit& hit) {
    engine::Effects* fx = engine::Effects::current();
    if (!fx) return;
    const Color colour = ColourOf(hit);
    const float scale = ScaleOf(hit);
    const Vector3 chest = hit.position + Vector3(0, CHEST_HEIGHT * scale, 0);
    fx->Sparks(chest, Brighter(colour), 18, 9, 0.55f, 0.45f);
    fx->Glow(chest, Brighter(colour), 3.4f * scale, 0.22f);
    fx->Debris(chest, colour, 6, 6, 0.32f * scale);
    fx->Ring(hit.position, Brighter(colour), 2.4f * scale, 0.35f);
    // The number is the blow's full damage, not the hit points that were left: 50 against an enemy
    // with 3 left shows "50".
    if (EffectSettings::DamageNumbersShown())
        fx->Label(chest + Vector3(0, 1.2f * scale, 0), DamageText(hit.damage), NUMBER, 0.03f, 0.7f);
}
