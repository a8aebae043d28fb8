/*
 * Keeps tween records in slots and steps them in start order. Start fills a free or new slot, and
 * Update advances each live record, applies the eased value and hands a tween that has reached its
 * end to Complete. Ending a tween only marks it dead; Compact, at the end of Update, empties the
 * record and frees the slot. Until then a slot cannot be reused, so code that has just run a
 * callback can still rely on its record.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() { current_ = this; }

TweenManager::~TweenManager() {
    // A manager created later may have taken over as current, and it must stay so.
    if (current_ == this) current_ = nullptr;
}

TweenManager::Handle TweenManager::Start(Object* owner, uint8_t components, TweenValue from, TweenValue to, float duration,
                             std::function<void(const TweenValue&)> apply) {
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Record& r = slots_[slot];
    r.serial = ++nextSerial_;
    // Serial 0 means no tween, so it is skipped when the 32-bit counter wraps round.
    if (r.serial == 0) r.serial = ++nextSerial_;
    r.dead = false;
    r.complete = false;
    r.unscaled = false;
    r.autoKill = true;
    r.hasOwner = owner != nullptr;
    r.owner = Ref<Object>(owner);
    r.ease = kDefaultEase;
    r.components = components;
    // Zero, negative and NaN durations all become 0.
    r.duration = duration > 0 ? duration : 0;
    r.elapsed = 0;
    r.from = from;
    r.to = to;
    r.target = nullptr;
    r.id.clear();
    r.apply = std::move(apply);
    r.onComplete = nullptr;
    running_.push_back(slot);
    return {slot, r.serial};
}

TweenManager::Record* TweenManager::Find(uint32_t slot, uint32_t serial) {
    if (serial == 0 || slot >= slots_.size()) return nullptr;
    Record& r = slots_[slot];
    return r.serial == serial && !r.dead ? &r : nullptr;
}

void TweenManager::MarkDead(Record& record) {
    // Kill with completion can mark a record twice; counting it again would make runningCount too
    // low.
    if (record.dead) return;
    record.dead = true;
    ++deadInRunning_;
}

void TweenManager::Complete(uint32_t slot) {
    Record& r = slots_[slot];
    // A tween whose owner is gone is dropped without touching anything.
    if (r.hasOwner && !r.owner) {
        MarkDead(r);
        return;
    }
    r.elapsed = r.duration;
    r.apply(r.to);
    r.complete = true;
    // Moved out and cleared first, so the callback runs once even if it kills this tween with
    // completion.
    auto callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (r.autoKill) MarkDead(r);
    // Last: the callback may start, kill or complete other tweens.
    if (callback) callback();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // Indexing is needed because a callback that starts a tween can make running_ reallocate.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = running_[i];
        Record& r = slots_[slot];
        if (r.dead || r.complete) continue;
        if (r.hasOwner && !r.owner) {
            MarkDead(r);
            continue;
        }
        r.elapsed += r.unscaled ? unscaledDelta : scaledDelta;
        // This also catches a duration of 0 before the division below.
        if (r.elapsed >= r.duration) {
            Complete(slot);
            continue;
        }
        const float e = EvaluateEase(r.ease, r.elapsed / r.duration);
        TweenValue value;
        // Halfway through a tween from 2 to 10 with the default ease, e is 0.75 and the value is 2
        // + 8 * 0.75 = 8.
        for (int k = 0; k < r.components; ++k) value.v[k] = r.from.v[k] + (r.to.v[k] - r.from.v[k]) * e;
        r.apply(value);
    }
    Compact();
}

void TweenManager::Compact() {
    if (deadInRunning_ == 0) return;
    auto keep = std::remove_if(running_.begin(), running_.end(), [this](uint32_t slot) {
        Record& r = slots_[slot];
        if (!r.dead) return false;
        // Makes old handles stale at once; the next Start gives the slot a new serial. Clearing
        // the functions releases whatever they captured.
        r.serial = 0;
        r.owner = nullptr;
        r.apply = nullptr;
        r.onComplete = nullptr;
        free_.push_back(slot);
        return true;
    });
    running_.erase(keep, running_.end());
    deadInRunning_ = 0;
}

bool TweenManager::Kill(uint32_t slot, uint32_t serial, bool complete) {
    Record* r = Find(slot, serial);
    if (!r) return false;
    if (complete && !r->complete)
        Complete(slot);
    // Needed even after Complete, which leaves a tween with autoKill off alive.
    MarkDead(slots_[slot]);
    return true;
}

template <class Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
    int killed = 0;
    // Completion callbacks may start tweens: only those running now count.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = running_[i];
        Record& r = slots_[slot];
        if (r.dead || !match(r)) continue;
        if (complete && !r.complete) Complete(slot);
        MarkDead(r);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const void* targetKey, bool complete) {
    // Tweens without a target store null, so a null key would match them all.
    if (!targetKey) return 0;
    return KillMatching([targetKey](const Record& r) { return r.target == targetKey; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return KillMatching([id](const Record& r) { return !r.id.empty() && r.id == id; }, complete);
}

}  // namespace engine
