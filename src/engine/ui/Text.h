#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A label drawn inside the element's rectangle.
class Text final : public Graphic {
public:
    /// Where the lines sit in the rectangle.
    enum class Alignment : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    float fontSize = 40;  ///< line height in canvas units
    Alignment alignment = Alignment::Center;

    static void Describe(Fields<Text>& f);
};

}  // namespace engine::ui

namespace engine {

/// Alignments are written by name: "TopLeft", "Top", ... "Center" ... "BottomRight".
template <>
struct FieldReader<ui::Text::Alignment> {
    static std::string Read(const nlohmann::json& j, ui::Text::Alignment& out, FieldContext&);
};

}  // namespace engine
