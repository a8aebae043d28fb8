#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

/// Keeps the suspended routines of every component and resumes them in the
/// frame's two routine steps. A routine whose owner is gone is dropped
/// without being resumed.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    /// Stops the routines of every owner the predicate picks, in one pass.
    template <class Pred>
    void StopAllOfWhere(Pred&& picks) {
        for (auto& e : entries_)
            if (Component* owner = e.owner.get(); owner && picks(*owner)) e.stopped = true;
        if (running_ == 0) Compact();
    }

    /// Routines waiting for seconds or for the next frame.
    void ResumeTimed();
    /// Routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    size_t count() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    bool Due(const Entry& entry, bool endOfFrame) const;
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
