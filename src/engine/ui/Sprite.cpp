#include "engine/ui/Sprite.h"

namespace engine::ui {

std::optional<SpriteShape> SpriteShapeFromName(std::string_view name) {
    if (name == "Solid") return SpriteShape::Solid;
    if (name == "RoundedRect") return SpriteShape::RoundedRect;
    if (name == "Circle") return SpriteShape::Circle;
    if (name == "SoftDisc") return SpriteShape::SoftDisc;
    if (name == "Bar") return SpriteShape::Bar;
    return std::nullopt;
}

}  // namespace engine::ui

namespace engine {

std::string FieldReader<ui::Sprite>::Read(const nlohmann::json& j, ui::Sprite& out, FieldContext& ctx) {
    static const char* kExpected =
        "expected a sprite shape (\"Solid\", \"RoundedRect\", \"Circle\", \"SoftDisc\", \"Bar\") "
        "or {\"shape\": ..., \"tint\": colour, \"size\": [w, h]}";
    const nlohmann::json* shape = &j;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (key != "shape" && key != "tint" && key != "size") return kExpected;
        }
        if (!j.contains("shape")) return kExpected;
        shape = &j["shape"];
    }
    if (!shape->is_string()) return kExpected;
    auto parsed = ui::SpriteShapeFromName(shape->get<std::string>());
    if (!parsed) return kExpected;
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
