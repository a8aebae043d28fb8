/*
 * Thins out the children of its object at random whenever the hub raises OnInit, to which it stays
 * subscribed from OnStart to OnDestroy.
 */
#include "game/enemies/Thanos.h"

#include <vector>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/framework/GameEvents.h"

void Thanos::Describe(engine::Fields<Thanos>& f) {
    f.Field("wipePopulationPercentage", &Thanos::wipePopulationPercentage);
}

using Framework::GameEvents;

void Thanos::OnStart() {
    if (auto* events = GameEvents::instance) events->OnInit.Subscribe(this, &Thanos::OnInit);
}

void Thanos::OnDestroy() {
    if (auto* events = GameEvents::instance) events->OnInit.Unsubscribe(this, &Thanos::OnInit);
}

void Thanos::OnInit() { Snap(wipePopulationPercentage); }

// Each child is drawn separately, so the percentage is a chance and not a quota: 30 with ten
// children removes three on average, but can remove none.
void Thanos::Snap(float populationPercentage) {
    std::vector<engine::GameObject*> doomed;
    for (int i = 0; i < transform().childCount(); ++i)
        if (engine::Random::Range(0.0f, 100.0f) <= populationPercentage)
            doomed.push_back(&transform().GetChild(i)->gameObject());
    // Removal waits for the frame's end, so the child indices above stayed valid.
    for (engine::GameObject* object : doomed) engine::Destroy(object);
}
