/*
 * Counts live enemies by its object's children and kills by the EnemyDeath event, so an enemy
 * removed without that event leaves the field but adds no kill.
 */
#include "game/enemies/Enemies.h"

#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/framework/GameEvents.h"

using Framework::GameEvents;

Enemies::~Enemies() {
    // A newer container may already have taken the pointer, so only its current owner clears it.
    if (instance == this) instance = nullptr;
}

int Enemies::GetNumberOfEnemies() const { return transform().childCount(); }

void Enemies::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnEnemyDeath.Subscribe(this, &Enemies::OnEnemyDeath);
        events->OnFail.Subscribe(this, &Enemies::OnFail);
    }
}

void Enemies::OnFail() {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* enemy = transform().GetChild(i)->gameObject().GetComponent<Enemy>()) enemy->ClearFromView(CLEAR_DURATION);
}

void Enemies::OnDestroy() {
    if (auto* events = GameEvents::instance) {
        events->OnEnemyDeath.Unsubscribe(this, &Enemies::OnEnemyDeath);
        events->OnFail.Unsubscribe(this, &Enemies::OnFail);
    }
}
