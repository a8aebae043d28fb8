#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// The designer fields as the headers of components see them: the names a
// `static void Describe(engine::Fields<T>&)` declaration needs, without the
// JSON library. Where a Describe is defined (its .cpp), include
// "engine/core/FieldReaders.h", the JSON side.

namespace engine {

class Template;

/// A template named by a designer field ("Templates/XP"); loaded with the
/// template that names it, so a missing one fails at load time.
struct TemplateRef {
    const Template* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
    const Template* operator->() const { return target; }
    const Template& operator*() const { return *target; }
};

/// What a field reader may ask of the loader: other templates, and objects of
/// the same template or scene, which exist only once the whole hierarchy is built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// Loads a template; null (with an error set) when it cannot be loaded.
    virtual const Template* LoadTemplate(const std::string& path, std::string& error) = 0;
    /// Whether a '/'-separated object path exists in this template.
    virtual bool HasObject(const std::string& path) const = 0;
    /// Runs once the hierarchy exists, with the object at `path` (null while
    /// only validating a template).
    virtual void Defer(const std::string& path, std::function<void(GameObject*)> assign) = 0;
};

/// How a designer value of type V is read from JSON (FieldReaders.h).
template <class V, class Enable = void>
struct FieldReader;

/// The designer-field list of component type T (FieldReaders.h).
template <class T>
class Fields;

}  // namespace engine
