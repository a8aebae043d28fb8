/*
 * Tries the game's data files with the loaders that fit them, so that a bad one yields one line of
 * text. LoadAll walks the resources folder, turns each JSON file below its top level into a
 * resource path and hands it to Load, stopping at the first failure.
 */
#include "app/runner/DataCheck.h"

#include <filesystem>

#include "engine/audio/AudioClips.h"
#include "engine/core/Resources.h"
#include "game/publisher/TessinSDKSettings.h"

namespace app {

namespace fs = std::filesystem;

bool DataCheck::Load(const std::string& path, std::string& error) {
    using Karvel::TessinSDK::Internal::TessinSDKSettings;
    // The settings branch below judges by error being empty, so an old message must go first.
    error.clear();
    if (!engine::Resources::Exists(engine::Resources::FileOf(path))) {
        error = engine::Resources::FileOf(path).string() + ": no such data file";
        return false;
    }
    if (path.starts_with("Sounds/")) return engine::AudioClips::Load(path, error) != nullptr;
    if (path == TessinSDKSettings::SETTING_RESOURCES_PATH) {
        if (!engine::LoadDataAsset<TessinSDKSettings>(path)) error = engine::Resources::lastError();
        return error.empty();
    }
    return engine::Resources::LoadQuiet(path, error) != nullptr;
}

bool DataCheck::LoadAll(std::string& error) {
    const fs::path root = engine::Resources::root();
    std::error_code ec;
    if (!fs::is_regular_file(root / "BuildSettings.json", ec)) {
        error = root.string() + ": not the game's data files (no BuildSettings.json)";
        return false;
    }
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // What cannot even be looked at (a symlink loop) is loaded too, so that its reading says why.
        std::error_code look;
        const bool regular = it->is_regular_file(look);
        if ((!regular && !look) || file.extension() != ".json" || file.parent_path() == root) continue;
        // Templates/ToughEnemy.json becomes "Templates/ToughEnemy"; generic_string gives the
        // forward slashes that Load's "Sounds/" test relies on.
        const std::string path = fs::relative(file, root).replace_extension().generic_string();
        if (!Load(path, error)) return false;
    }
    // The walk also ends when ec is set, so a folder that cannot be read is not taken for the end
    // of the files.
    if (ec) error = root.string() + ": " + ec.message();
    return !ec;
}

}  // namespace app
