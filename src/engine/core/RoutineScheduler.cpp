#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    RoutineId id = nextId_++;
    auto handle = routine.Release();
    if (!handle) return id;
    entries_.push_back({id, Ref<Component>(&owner), handle});
    // Runs at once up to its first wait. The vector may grow meanwhile, so
    // find the entry again by id afterwards.
    ++running_;
    handle.resume();
    --running_;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it != entries_.end() && it->handle.done()) it->stopped = true;
    if (running_ == 0) Compact();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    if (running_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner.get() == &owner) e.stopped = true;
    if (running_ == 0) Compact();
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
    const auto& w = e.handle.promise().wait;
    if ((w.kind == RoutineWait::Kind::EndOfFrame) != endOfFrame) return false;
    if (detail::RoutineFrame() < w.notBeforeFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::ScaledSeconds: return detail::RoutineScaledClock() >= w.until;
        case RoutineWait::Kind::RealSeconds: return detail::RoutineRealClock() >= w.until;
        default: return true;
    }
}

void RoutineScheduler::Resume(Entry& e) {
    Component* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
        e.stopped = true;
        return;
    }
    Routine::Handle h = e.handle;
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        // The entry may have moved while the routine ran (it may start others).
        for (auto& other : entries_)
            if (other.handle == h) other.stopped = true;
    }
}

void RoutineScheduler::ResumeTimed() {
    // Only routines that existed when the step began; each is looked up by
    // index because resuming one may append others.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
        if (!entries_[i].stopped && Due(entries_[i], false)) Resume(entries_[i]);
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
        if (!entries_[i].stopped && Due(entries_[i], true)) Resume(entries_[i]);
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](Entry& e) {
        if (!e.stopped && e.owner) return false;
        e.handle.destroy();
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.handle.destroy();
    entries_.clear();
}

}  // namespace engine
