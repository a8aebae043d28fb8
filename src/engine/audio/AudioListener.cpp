/*
 * Keeps listeners in one shared list of raw pointers, in creation order, so each must leave it
 * before its memory goes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

void AudioListener::OnCreate() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void AudioListener::OnDestroy() { Unregister(); }

AudioListener::~AudioListener() { Unregister(); }

void AudioListener::Unregister() { std::erase(all_, this); }

AudioListener* AudioListener::current() {
    // Newest first: with A created before B, B is returned until disabled, then A.
    for (auto it = all_.rbegin(); it != all_.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

}  // namespace engine
