#include "engine/core/JsonText.h"

#include "engine/core/RegularFile.h"

namespace engine {

namespace {
/// The deepest nesting of arrays and objects in the text, outside strings.
int Nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
    if (Nesting(text) > MAX_NESTING) {
        error = "nested deeper than " + std::to_string(MAX_NESTING) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors carry their line and column; a number too large for a
        // double ("1e400") is an out-of-range error that names the number.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonText::ReadFile(const std::filesystem::path& file, std::string& error,
                                                 std::uintmax_t maxBytes) {
    std::string text, why;
    if (RegularFile::Read(file, maxBytes, text, why) != RegularFile::Outcome::Read) {
        error = file.string() + ": cannot be read: " + why;
        return std::nullopt;
    }
    auto data = Parse(text, error);
    if (!data) error = file.string() + ": " + error;
    return data;
}

}  // namespace engine
