#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataOverride.h"

namespace engine {

class Template;

/// What a loader expects a data file to be.
enum class DataKind { Any, Template, Scene };

/// The game's data files: JSON under the resources folder, named by path
/// without extension ("Levels/Level1").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    /// Loads (once) and validates a template or scene file. On failure, or a
    /// file of another kind than `kind`, logs one line naming the file and the
    /// JSON path and returns null.
    static const Template* Load(std::string_view path, DataKind kind = DataKind::Any);
    /// The error of the last failed load ("file: /json/path: what"); empty
    /// when none failed since the root was set.
    static const std::string& lastError();
    /// How many data files lie directly in a folder ("Levels").
    static int Count(std::string_view folder);
    /// Forgets every loaded file (tests that rewrite files between loads).
    static void Unload();
    /// Forgets one loaded file, and the last load's error, so that the next
    /// load of `path` reads it again while every other file stays loaded (a
    /// fuzzer that rewrites one file for each input).
    static void Forget(std::string_view path);
    /// Loads without logging; for loaders that report the error in their own words.
    static const Template* LoadQuiet(std::string_view path, std::string& error);

    /// Whether anything bears the name `file`, a symlink loop included (which
    /// its reading then refuses with a reason); never throws.
    static bool Exists(const std::filesystem::path& file);
    /// The file a resource path names ("TessinSDK/Settings" -> root/TessinSDK/Settings.json).
    static std::filesystem::path FileOf(std::string_view path);
    /// Reads and parses a data file; false with `error` naming the file (and
    /// the position of a syntax fault) when it cannot.
    static bool ReadJson(std::string_view path, nlohmann::json& out, std::string& error);
    /// Reads and parses a data file ahead of its load, which then takes it
    /// from memory (how a background scene load spreads its files over
    /// frames). Returns what its strings may name under the resources'
    /// folders ("Templates/XP") that is neither loaded nor read yet. A file
    /// that cannot be read is left for its load to report.
    static std::vector<std::string> ReadAhead(std::string_view path);
    /// Keeps a failed load's error as `lastError` and logs it; true when `error` is empty.
    static bool ReportLoadError(const std::string& error);

    /// Values replaced in the data files as they are read, from now on (a
    /// designer's variant); kept when the root changes. Files already loaded
    /// keep what they held.
    static void SetOverrides(std::vector<DataOverride> overrides);
    static const std::vector<DataOverride>& overrides();

    /// Loaded data assets by path (see DataAsset.h); forgotten with the templates.
    static std::shared_ptr<const void> CachedAsset(std::string_view path);
    static void StoreAsset(std::string_view path, std::shared_ptr<const void> asset);
};

}  // namespace engine
