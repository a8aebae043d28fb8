/*
 * Binds a label's data fields, inherited ones included, and reads its alignment from a name. The
 * reader returns an empty string on success and leaves the output unchanged on failure.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldReaders.h"

namespace engine {

void ui::Text::Describe(Fields<Text>& f) {
    f.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget);
}

std::string FieldReader<ui::Text::Alignment>::Read(const nlohmann::json& j, ui::Text::Alignment& out,
                                                   FieldContext&) {
    // The order must follow the Alignment enum, because the index is cast straight to it: "Center"
    // is at 4, as is Alignment::Center.
    static const char* kNames[] = {"TopLeft",    "Top",        "TopRight", "Left",       "Center",
                                   "Right",      "BottomLeft", "Bottom",   "BottomRight"};
    if (j.is_string())
        for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == kNames[i]) {
                out = static_cast<ui::Text::Alignment>(i);
                return {};
            }
    return "expected an alignment: \"TopLeft\", \"Top\", \"TopRight\", \"Left\", \"Center\", \"Right\", "
           "\"BottomLeft\", \"Bottom\" or \"BottomRight\"";
}

}  // namespace engine
