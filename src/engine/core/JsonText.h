#pragma once

#include <cstdint>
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
    /// A data file is a few kilobytes; a larger one is no data file of the game.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    /// The document, or nothing with `error` set ("[json.exception.parse_error.101]
    /// parse error at line 3, column 7: ...").
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// The same for a file's whole content, which must be a regular file of
    /// at most `maxBytes`; `error` then starts with the file.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& error,
                                                  std::uintmax_t maxBytes = MAX_FILE_BYTES);
};

}  // namespace engine
