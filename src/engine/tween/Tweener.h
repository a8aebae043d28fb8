#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// A handle to one running tween, for setting its options right after it
/// was started:
///
///     Tween::MoveX(transform(), 4, 0.5f).SetEase(Ease::OutCubic).SetId("slide").OnComplete([] { ... });
///
/// Every call returns the handle again. Once the tween has ended the handle
/// is stale and its calls do nothing.
class Tweener {
public:
    Tweener() = default;

    Tweener SetEase(Ease ease) const;
    /// A name for KillById; several tweens may share one.
    Tweener SetId(std::string id) const;
    /// What Tween::Kill(target) matches. The helpers set it to what they
    /// animate; a tween made with Tween::To has none until given one.
    template <class T>
    Tweener SetTarget(const T* target) const {
        return SetTargetKey(TweenTargetKey(target));
    }
    /// Runs on real time: keeps moving while the time scale is 0.
    Tweener SetUnscaledTime(bool unscaled = true) const;
    /// With false, the finished tween stays (doing nothing) until killed.
    Tweener SetAutoKill(bool autoKill) const;
    /// Runs once when the tween reaches its end (also when killed with
    /// completion); never when its owner is gone.
    Tweener OnComplete(std::function<void()> callback) const;

    /// Ends the tween now; with `complete` it first jumps to its end value
    /// and runs its completion callback.
    void Kill(bool complete = false) const;
    /// Started and not yet ended.
    bool IsActive() const;
    /// Reached its end and kept alive by SetAutoKill(false); an auto-killed
    /// tween is simply no longer active once it ends.
    bool IsComplete() const;

private:
    friend class Tween;
    Tweener(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
    Tweener SetTargetKey(const void* key) const;
    TweenManager::Record* record() const;

    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace engine
