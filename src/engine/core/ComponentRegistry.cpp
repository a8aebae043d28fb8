/*
 * Holds the component types in one map built on first use, so registration does not depend on
 * static initialization order.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
}  // namespace

const FieldSpec* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void ComponentRegistry::Insert(ComponentType type) {
    // The key is copied first because type is moved from in the next call; a repeated name
    // replaces the earlier entry.
    std::string key = type.name;
    Types().insert_or_assign(std::move(key), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
