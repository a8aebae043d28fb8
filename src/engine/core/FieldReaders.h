#pragma once

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// The JSON side of the designer fields: how each kind of value is read, and
// the Fields list a Describe fills. Included where a Describe is defined and
// by the loader, never by a component's header.

namespace engine {

/// How a designer value of type V is read from JSON: Read returns an empty
/// string on success, else what was expected. Specialise FieldReader for
/// new types.

template <>
struct FieldReader<bool> {
    static std::string Read(const nlohmann::json& j, bool& out, FieldContext&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
};

namespace detail {
/// Whether a JSON whole number fits the integer type V.
template <class V>
bool FitsInteger(const nlohmann::json& j) {
    return j.is_number_unsigned() ? std::in_range<V>(j.get<uint64_t>()) : std::in_range<V>(j.get<int64_t>());
}
/// Whether a JSON number fits a float without turning into infinity.
bool FitsFloat(const nlohmann::json& j);
/// A bound as a line shows it: "12", "0.5", "1e+06".
std::string FloatText(double bound);
template <class V>
std::string BoundText(V bound) {
    if constexpr (std::is_integral_v<V>)
        return std::to_string(bound);
    else
        return FloatText(bound);
}
}  // namespace detail

template <class V>
struct FieldReader<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string Read(const nlohmann::json& j, V& out, FieldContext&) {
        if (!j.is_number_integer()) return "expected a whole number";
        if (!detail::FitsInteger<V>(j))
            return "expected a whole number from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
                   std::to_string(std::numeric_limits<V>::max());
        out = j.get<V>();
        return {};
    }
};

template <class V>
struct FieldReader<V, std::enable_if_t<std::is_enum_v<V>>> {
    static std::string Read(const nlohmann::json& j, V& out, FieldContext&) {
        using Number = std::underlying_type_t<V>;
        if (!j.is_number_integer() || !detail::FitsInteger<Number>(j))
            return "expected the number of an enumeration value";
        out = static_cast<V>(j.get<Number>());
        return {};
    }
};

template <class V>
struct FieldReader<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string Read(const nlohmann::json& j, V& out, FieldContext&) {
        if (!j.is_number()) return "expected a number";
        if (std::is_same_v<V, float> && !detail::FitsFloat(j)) return "expected a number from -3.4e38 to 3.4e38";
        out = j.get<V>();
        return {};
    }
};

template <>
struct FieldReader<std::string> {
    static std::string Read(const nlohmann::json& j, std::string& out, FieldContext&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return {};
    }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max);
}

template <>
struct FieldReader<Vector2> {
    static std::string Read(const nlohmann::json& j, Vector2& out, FieldContext&) {
        return detail::ReadFloats(j, &out.x, 2, 2) ? "" : "expected [x, y]";
    }
};
template <>
struct FieldReader<Vector3> {
    static std::string Read(const nlohmann::json& j, Vector3& out, FieldContext&) {
        return detail::ReadFloats(j, &out.x, 3, 3) ? "" : "expected [x, y, z]";
    }
};
/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldReader<Color> {
    static std::string Read(const nlohmann::json& j, Color& out, FieldContext&);
};
/// Rotations are written as Euler angles in degrees.
template <>
struct FieldReader<Quaternion> {
    static std::string Read(const nlohmann::json& j, Quaternion& out, FieldContext&) {
        Vector3 e;
        if (!detail::ReadFloats(j, &e.x, 3, 3)) return "expected Euler angles [x, y, z]";
        out = Quaternion::Euler(e);
        return {};
    }
};

template <>
struct FieldReader<TemplateRef> {
    static std::string Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a template path";
        std::string error;
        out.target = ctx.LoadTemplate(j.get<std::string>(), error);
        return out.target ? "" : error;
    }
};

/// A reference to an object of the same template or scene, by its path of
/// names from the template's root ("" is the root itself).
template <class T>
struct FieldReader<Ref<T>> {
    static std::string Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected an object path";
        std::string path = j.get<std::string>();
        if (!ctx.HasObject(path)) return "no object at path '" + path + "'";
        ctx.Defer(path, [&out](GameObject* object) { out = Resolve(object); });
        return {};
    }
    static Ref<T> Resolve(GameObject* object) {
        if (!object) return {};
        if constexpr (std::is_same_v<T, GameObject>)
            return Ref<T>(object);
        else
            return Ref<T>(object->GetComponent<T>());
    }
};

template <class V>
struct FieldReader<std::vector<V>> {
    static std::string Read(const nlohmann::json& j, std::vector<V>& out, FieldContext& ctx) {
        if (!j.is_array()) return "expected a list";
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string e = FieldReader<V>::Read(j[i], out[i], ctx);
            if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
        }
        return {};
    }
};

/// Objects of named values, {"name": value, ...}, kept sorted by name.
template <class V>
struct FieldReader<std::map<std::string, V>> {
    static std::string Read(const nlohmann::json& j, std::map<std::string, V>& out, FieldContext& ctx) {
        if (!j.is_object()) return "expected an object of named values";
        out.clear();
        for (const auto& [name, value] : j.items()) {
            std::string e = FieldReader<V>::Read(value, out[name], ctx);
            if (!e.empty()) return "'" + name + "': " + e;
        }
        return {};
    }
};

/// One designer field of a component type.
struct FieldSpec {
    std::string name;
    std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> read;
};

/// The designer-field list of component type T, declared once next to the
/// class in `static void Describe(engine::Fields<T>&)`. Loading, validation
/// and error messages all read this one list.
template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldSpec>& specs) : specs_(specs) {}

    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Field(const char* name, V Owner::*member) {
        specs_.push_back({name, [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                              return FieldReader<V>::Read(j, static_cast<T&>(c).*member, ctx);
                          }});
        return *this;
    }

    /// A number field bounded to [min, max]: counts and sizes that decide
    /// what the game allocates or how long a level lasts are limited here,
    /// with a line, not by the machine.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T> && std::is_arithmetic_v<V> && (!std::is_same_v<V, bool>)
    Fields& Field(const char* name, V Owner::*member, V min, V max) {
        specs_.push_back({name, [member, min, max](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                              V value{};
                              std::string e = FieldReader<V>::Read(j, value, ctx);
                              if (e.empty() && !(value >= min && value <= max))
                                  e = std::string(std::is_integral_v<V> ? "expected a whole number" : "expected a number") +
                                      " from " + detail::BoundText(min) + " to " + detail::BoundText(max);
                              if (e.empty()) static_cast<T&>(c).*member = value;
                              return e;
                          }});
        return *this;
    }

private:
    std::vector<FieldSpec>& specs_;
};

}  // namespace engine
