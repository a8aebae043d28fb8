#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// The value a tween drives: up to four floats (a float, a Vector2, a
/// Vector3 or a Colour, component by component).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

/// The identity under which tweens are killed by target. Objects are
/// identified by their most derived address, so a component reached through
/// any of its bases names the same target.
template <class T>
const void* TweenTargetKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(target);
    else
        return target;
}

/// Runs the tweens of one engine. Tweens live in reusable slots; a handle
/// (slot and serial) names one tween and goes stale when it ends. Finished
/// and killed tweens give their slots back at the end of an update, so a
/// steady set of running tweens costs no allocation per frame.
class TweenManager {
public:
    struct Record {
        uint32_t serial = 0;  ///< unique per tween in the process; 0 never names one
        bool dead = true;
        bool complete = false;
        bool unscaled = false;
        bool autoKill = true;
        bool hasOwner = false;
        Ease ease = kDefaultEase;
        uint8_t components = 1;
        float duration = 0;
        float elapsed = 0;
        TweenValue from, to;
        /// While set, the tween runs only as long as this object exists.
        Ref<Object> owner;
        const void* target = nullptr;
        std::string id;
        std::function<void(const TweenValue&)> apply;
        std::function<void()> onComplete;
    };

    /// Names one tween: its slot and its serial.
    struct Handle {
        uint32_t slot = 0;
        uint32_t serial = 0;
    };

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of the running engine's tween system, or null.
    static TweenManager* current() { return current_; }

    /// Starts a tween from `from` to `to`; `owner` (may be null) guards it.
    Handle Start(Object* owner, uint8_t components, TweenValue from, TweenValue to, float duration,
                   std::function<void(const TweenValue&)> apply);

    /// Advances every running tween by its kind of frame time. Tweens started
    /// during the update (from completion callbacks) first move next frame.
    void Update(float scaledDelta, float unscaledDelta);

    /// The running tween in `slot` with that serial, or null once it ended.
    Record* Find(uint32_t slot, uint32_t serial);

    /// Ends one tween; with `complete` it jumps to its end value and runs its
    /// completion callback first. False when it had already ended.
    bool Kill(uint32_t slot, uint32_t serial, bool complete);
    /// Ends every tween with this target (see TweenTargetKey); returns how many.
    int KillTarget(const void* targetKey, bool complete);
    /// Ends every tween with this identifier; returns how many.
    int KillId(std::string_view id, bool complete);

    /// Tweens started and not yet ended (finished tweens kept alive included).
    size_t runningCount() const { return running_.size() - deadInRunning_; }

private:
    void Complete(uint32_t slot);
    void MarkDead(Record& record);
    void Compact();
    template <class Match>
    int KillMatching(Match&& match, bool complete);

    static inline TweenManager* current_ = nullptr;
    static inline uint32_t nextSerial_ = 0;
    std::deque<Record> slots_;       // stable addresses while callbacks add tweens
    std::vector<uint32_t> running_;  // slots in start order
    std::vector<uint32_t> free_;
    size_t deadInRunning_ = 0;
};

}  // namespace engine
