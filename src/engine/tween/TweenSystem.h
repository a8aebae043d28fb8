#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// Moves the engine's tweens in the tween step of the frame: scaled tweens
/// by the scaled frame time (standing still at time scale 0), unscaled ones
/// by the real frame time.
class TweenSystem final : public EngineSystem {
public:
    void Animate() override;
    TweenManager& manager() { return manager_; }

private:
    TweenManager manager_;
};

}  // namespace engine
