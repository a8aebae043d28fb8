/*
 * Adds the source and listener types to the component registry, each keyed by its own class name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Add<AudioSource>("AudioSource");
    ComponentRegistry::Add<AudioListener>("AudioListener");
}

}  // namespace engine
