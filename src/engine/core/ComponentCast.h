#pragma once

#include <cstddef>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

/// dynamic_cast<T*> of a component, remembered by the component's own type:
/// whether a type is a T, and where the T sits in it, hold for every object
/// of that type. Searches by type ask every component they pass, and a
/// dynamic_cast that fails walks the whole class hierarchy, names compared.
/// Each thread keeps its own few answers per T.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // of the T from the component, when it is one
        bool isT = false;
    };
    constexpr unsigned kAnswers = 16;
    thread_local Answer answers[kAnswers];
    thread_local unsigned next = 0;
    const std::type_info* type = &typeid(*c);
    for (const Answer& a : answers)
        if (a.type == type) return a.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    answers[next++ % kAnswers] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
    return t;
}

}  // namespace engine
