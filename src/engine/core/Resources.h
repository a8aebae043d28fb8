#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Template;

/// The game's data files: JSON under the resources folder, named by path
/// without extension ("Levels/Level1").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    /// Loads (once) and validates a template or scene file. On failure logs
    /// one line naming the file and the JSON path and returns null.
    static const Template* Load(std::string_view path);
    /// The error of the last failed load ("file: /json/path: what").
    static const std::string& lastError();
    /// How many data files lie directly in a folder ("Levels").
    static int Count(std::string_view folder);
    /// Forgets every loaded file (tests that rewrite files between loads).
    static void Unload();
    /// Loads without logging; for loaders that report the error in their own words.
    static const Template* LoadQuiet(std::string_view path, std::string& error);
};

}  // namespace engine
