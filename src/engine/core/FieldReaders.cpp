/*
 * Turns JSON numbers, lists and colour strings into floats, and bounds into text. The colour
 * reader returns an empty string on success, else what it expected, and writes its result only
 * once the whole value has passed.
 */
#include "engine/core/FieldReaders.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

bool detail::FitsFloat(const nlohmann::json& j) {
    return std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

std::string detail::FloatText(double bound) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", bound);
    return text;
}

// Checks every item before writing, so a failed read leaves `out` untouched. Slots past the list's
// end keep the caller's values: a three-item colour keeps alpha 1.
bool detail::ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (const auto& v : j)
        if (!v.is_number() || !FitsFloat(v)) return false;
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

std::string FieldReader<Color>::Read(const nlohmann::json& j, Color& out, FieldContext&) {
    const char* expected = "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected;
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned value = 0;
            auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, value, 16);
            // from_chars stops quietly at a bad digit: "1G" yields 1 without an error, so the end
            // pointer is checked too.
            if (ec != std::errc() || p != s.data() + 3 + i * 2) return expected;
            channels[i] = value / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return {};
    }
    float c[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(j, c, 3, 4)) return expected;
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

}  // namespace engine
