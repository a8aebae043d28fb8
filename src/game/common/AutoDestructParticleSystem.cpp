#include "game/common/AutoDestructParticleSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void AutoDestructParticleSystem::OnCreate() {
    auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particles) {
        // An effect without particles has nothing to show: do not let it linger.
        engine::Debug::LogWarning("AutoDestructParticleSystem: '" + gameObject().name() +
                                  "' has no particle system; removing it now");
        engine::Destroy(&gameObject());
        return;
    }
    engine::Destroy(&gameObject(), particles->main().duration);
}
