#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReaders.h"

namespace engine {

/// A component type that data files can name.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldSpec> fields;

    const FieldSpec* FindField(std::string_view field) const;
};

/// Component types by the names data files use. Each module registers its
/// types once at boot (see the module's Register... function).
class ComponentRegistry {
public:
    template <class T>
    static void Add(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.make = [] { return std::make_unique<T>(); };
        if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
            Fields<T> fields(type.fields);
            T::Describe(fields);
        }
        Insert(std::move(type));
    }
    static const ComponentType* Find(std::string_view name);

private:
    static void Insert(ComponentType type);
};

}  // namespace engine
