#include "game/enemies/Enemies.h"

#include "engine/core/GameObject.h"
#include "game/framework/GameEvents.h"

using Framework::GameEvents;

Enemies::~Enemies() {
    if (instance == this) instance = nullptr;
}

int Enemies::GetNumberOfEnemies() const { return transform().childCount(); }

void Enemies::OnStart() {
    if (auto* events = GameEvents::instance) events->OnEnemyDeath.Subscribe(this, &Enemies::OnEnemyDeath);
}

void Enemies::OnDestroy() {
    if (auto* events = GameEvents::instance) events->OnEnemyDeath.Unsubscribe(this, &Enemies::OnEnemyDeath);
}
