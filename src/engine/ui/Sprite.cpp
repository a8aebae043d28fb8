/*
 * Reads sprites from JSON, either as a bare shape name or as an object with optional tint and
 * size. One name table serves both the lookup and the error text, so the two cannot disagree. An
 * empty returned string means success; any other is the error message.
 */
#include "engine/ui/Sprite.h"

#include <utility>

#include "engine/core/FieldReaders.h"

namespace engine::ui {

namespace {
// A shape left out of this table cannot be written in data, and its name is missing from the error
// text.
constexpr std::pair<std::string_view, SpriteShape> SHAPE_NAMES[] = {
    {"Solid", SpriteShape::Solid},     {"RoundedRect", SpriteShape::RoundedRect},
    {"Circle", SpriteShape::Circle},   {"SoftDisc", SpriteShape::SoftDisc},
    {"Bar", SpriteShape::Bar},         {"Vignette", SpriteShape::Vignette},
    {"Pistol", SpriteShape::Pistol},
    {"Bolt", SpriteShape::Bolt},       {"Shotgun", SpriteShape::Shotgun},
    {"Boomerang", SpriteShape::Boomerang}, {"Bomb", SpriteShape::Bomb},
    {"Chevrons", SpriteShape::Chevrons}, {"Burst", SpriteShape::Burst}, {"Heart", SpriteShape::Heart},
};
}  // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<SpriteShape> SpriteShapeFromName(std::string_view name) {
    for (const auto& [shapeName, shape] : SHAPE_NAMES)
        if (name == shapeName) return shape;
    return std::nullopt;
}

}  // namespace engine::ui

namespace engine {

std::string FieldReader<ui::Sprite>::Read(const nlohmann::json& j, ui::Sprite& out, FieldContext& ctx) {
    // Built once, on the first read, and reused for later errors.
    static const std::string kExpected = [] {
        std::string names;
        for (const auto& entry : ui::SHAPE_NAMES) names += (names.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        return "expected a sprite shape (" + names + ") or {\"shape\": ..., \"tint\": colour, \"size\": [w, h]}";
    }();
    const nlohmann::json* shape = &j;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            (void)value;
            // Unknown keys are refused, so a misspelt "tint" is reported instead of silently
            // leaving the sprite white.
            if (key != "shape" && key != "tint" && key != "size") return kExpected;
        }
        if (!j.contains("shape")) return kExpected;
        shape = &j["shape"];
    }
    if (!shape->is_string()) return kExpected;
    auto parsed = ui::SpriteShapeFromName(shape->get<std::string>());
    if (!parsed) return kExpected;
    // Parsing fills a local sprite that is copied out only at the end, so a failed read leaves the
    // caller's value untouched.
    ui::Sprite sprite{*parsed, Color::white(), {}};
    if (j.is_object() && j.contains("tint")) {
        std::string e = FieldReader<Color>::Read(j["tint"], sprite.tint, ctx);
        if (!e.empty()) return "tint: " + e;
    }
    if (j.is_object() && j.contains("size")) {
        std::string e = FieldReader<Vector2>::Read(j["size"], sprite.size, ctx);
        if (!e.empty()) return "size: " + e;
    }
    out = sprite;
    return {};
}

}  // namespace engine
