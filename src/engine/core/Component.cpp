/*
 * Keeps a component's cached run flag up to date and passes its routine calls to the current
 * engine, with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    RefreshRunnable();
}

// Must run again whenever one of these three inputs changes, or the frame loops act on a stale
// flag.
void Component::RefreshRunnable() { runnable_ = started_ && enabled_ && gameObject_->activeInHierarchy(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::current().routines().Stop(id); }

void Component::StopAllRoutines() { Engine::current().routines().StopAllOf(*this); }

}  // namespace engine
