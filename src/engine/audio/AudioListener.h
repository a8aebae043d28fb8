#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene, usually on the camera: sounds are heard louder the
/// nearer they start to it, and on the side they start.
class AudioListener final : public Component {
public:
    /// The latest enabled listener, or null: then every sound is heard as if
    /// it started at the ears.
    static AudioListener* current();

    void OnCreate() override;
    void OnDestroy() override;
    ~AudioListener() override;

private:
    void Unregister();
    static inline std::vector<AudioListener*> all_;
};

}  // namespace engine
