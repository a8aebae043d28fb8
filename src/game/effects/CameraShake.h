#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Xorshift.h"

/// A small, short shake of what the camera shows, for a hit on the player
/// or a big explosion. It moves only the drawn view (CameraFraming hands
/// its offset to the camera), never the camera's object, and draws its
/// jolts from a sequence of its own, so play is the same shaken or not.
/// It runs on real time: a shake started just before the game's time
/// stops still settles. Off while the player has turned shaking off.
class CameraShake final : public engine::Component {
public:
    static constexpr float DURATION = 0.3f;   ///< seconds a full kick takes to settle
    static constexpr float MAX_OFFSET = 0.6f;  ///< world units at strength 1

    /// Shakes the running level's camera with `strength` in [0, 1]; a
    /// stronger kick replaces a weaker one still settling.
    static void Kick(float strength);
    static CameraShake* current() { return current_; }

    /// This frame's displacement of the view, in the camera's own axes.
    engine::Vector3 offset() const { return offset_; }
    float strength() const { return strength_; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    float strength_ = 0;
    engine::Vector3 offset_;
    engine::Xorshift jolts_{0x6C8E9CF5u};
    static inline CameraShake* current_ = nullptr;
};
