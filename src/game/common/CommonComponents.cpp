/*
 * Binds the self-removing effect component to its string name in the component registry.
 */
#include "game/common/CommonComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/common/AutoDestructParticleSystem.h"

void RegisterCommonComponents() {
    engine::ComponentRegistry::Add<AutoDestructParticleSystem>("AutoDestructParticleSystem");
}
