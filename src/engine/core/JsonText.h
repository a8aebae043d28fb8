#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads the game's JSON (data files, settings, input scripts), which players
/// and modders edit by hand: any text gives a document or one line saying what
/// is wrong, never an exception. Nesting is bounded, since the library's
/// printing and comparing recurse once per level.
class JsonText {
public:
    static constexpr int MAX_NESTING = 200;

    /// The document, or nothing with `error` set ("[json.exception.parse_error.101]
    /// parse error at line 3, column 7: ...").
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// The same for a file's whole content; `error` then starts with the file.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
