#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Framework {

class GameEvents;

/// One event of the game's hub: an ordered list of callbacks, each a member
/// function bound to the component it runs on, or a free function.
///
/// A raise walks the list it read at its start (a change during it goes to
/// a copy), so subscribing or unsubscribing inside a callback takes effect
/// from the next raise. A callback whose component has gone without
/// unsubscribing is never called: the raise skips it and drops it from the list.
template <class... Args>
class GameEvent {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Entry e;
        e.owner = engine::Ref<engine::Object>(owner);
        e.bound = true;
        e.key = KeyOf(method);
        engine::Ref<T> ref(owner);
        e.call = [ref, method](Args... args) {
            if (T* target = ref.get()) (target->*method)(args...);
        };
        Replace([&](List& list) { list.push_back(std::move(e)); });
    }

    void Subscribe(void (*function)(Args...)) {
        Entry e;
        e.key = KeyOf(function);
        e.call = function;
        Replace([&](List& list) { list.push_back(std::move(e)); });
    }

    /// Removes the latest subscription of this method on this object, if any.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveLast(engine::Ref<engine::Object>(owner), true, KeyOf(method));
    }
    void Unsubscribe(void (*function)(Args...)) { RemoveLast({}, false, KeyOf(function)); }

    size_t subscriberCount() const { return list_ ? list_->size() : 0; }

private:
    friend class GameEvents;
    friend class GameSignals;

    /// Identifies a handler: its type and the bytes of its pointer.
    struct Key {
        std::type_index type = typeid(void);
        std::array<unsigned char, 32> bytes{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        engine::Ref<engine::Object> owner;
        bool bound = false;
        Key key;
        std::function<void(Args...)> call;
        bool alive() const { return !bound || static_cast<bool>(owner); }
    };
    using List = std::vector<Entry>;

    template <class P>
    static Key KeyOf(P pointer) {
        static_assert(sizeof(P) <= sizeof(Key::bytes));
        Key k;
        k.type = typeid(P);
        std::memcpy(k.bytes.data(), &pointer, sizeof(P));
        return k;
    }

    template <class Edit>
    void Replace(Edit&& edit) {
        // Only a raise under way shares the list: then the change goes to a
        // copy, else in place (a crowd's members subscribe as they come).
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        edit(*list_);
    }

    void RemoveLast(const engine::Ref<engine::Object>& owner, bool bound, const Key& key) {
        if (!list_) return;
        auto match = [&](const Entry& e) { return e.bound == bound && e.owner == owner && e.key == key; };
        auto it = std::find_if(list_->rbegin(), list_->rend(), match);
        if (it == list_->rend()) return;
        size_t index = static_cast<size_t>(std::distance(it, list_->rend()) - 1);
        Replace([&](List& list) { list.erase(list.begin() + static_cast<long>(index)); });
    }

    /// Runs every callback if the list is not empty and `guard` allows it;
    /// the guard is asked once, before the first callback.
    template <class Guard>
    void Raise(Guard&& guard, Args... args) {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot || snapshot->empty()) return;
        if (!guard()) return;
        bool anyGone = false;
        for (const Entry& e : *snapshot) {
            if (!e.alive()) {
                anyGone = true;
                continue;
            }
            e.call(args...);
        }
        if (anyGone) Replace([](List& list) { std::erase_if(list, [](const Entry& e) { return !e.alive(); }); });
    }

    // Copy on write while a raise holds the list. Everything runs on the
    // main thread, so the swap needs no compare-and-swap loop.
    std::shared_ptr<List> list_;
};

}  // namespace Framework
