/*
 * Keeps the build order and replaces the running scene with another, at once or at the end of a
 * frame. LoadNow swaps directly, while LoadScene and LoadSceneAsync add an entry to pending_, the
 * first with its scene already loaded, the second with files left to read. SwapIfDue then moves
 * one background load a step on, through AdvanceLoad and StepLoad, and swaps in at most one entry
 * that is loaded and released.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace engine {

bool SceneManager::LoadBuildSettings(std::string& error) {
    auto file = Resources::root() / "BuildSettings.json";
    auto parsed = JsonText::ReadFile(file, error);
    if (!parsed) return false;
    const nlohmann::json& data = *parsed;
    if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array()) {
        error = file.string() + ": /scenes: expected a list of scene names";
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < data["scenes"].size(); ++i) {
        const auto& n = data["scenes"][i];
        if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
            error = file.string() + ": /scenes/" + std::to_string(i) + ": expected a scene name";
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    // Replaced only once the whole list has passed, so a bad entry leaves the previous build order
    // in place.
    buildOrder_ = std::move(names);
    return true;
}

// Returns the first match when a name is listed twice, and -1 when it is not in the build order.
int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

const Template* SceneManager::Open(std::string_view name) {
    return Resources::Load("Scenes/" + std::string(name), DataKind::Scene);
}

// The name changes after the old scene is gone but before the new objects are built, so code that
// runs during their creation already reads the new active scene.
void SceneManager::Swap(const Template& scene, const std::string& name) {
    engine_.scene().UnloadNonPersistent();
    engine_.NotifySceneUnloaded();
    activeName_ = name;
    scene.InstantiateAll();
}

bool SceneManager::LoadNow(std::string_view name) {
    const Template* scene = Open(name);
    if (!scene) return false;
    Swap(*scene, std::string(name));
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    const Template* scene = Open(name);
    if (!scene) return false;
    // The scene is set and a new operation allows activation, so AdvanceLoad passes over this
    // entry and SwapIfDue can take it at its next call.
    pending_.push_back({scene, std::string(name), std::make_shared<AsyncOperation>(), {}, 0, false});
    return true;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        Debug::LogError("No scene at build index " + std::to_string(index));
        return false;
    }
    return LoadScene(buildOrder_[static_cast<size_t>(index)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= sceneCount()) {
        Debug::LogError("No scene at build index " + std::to_string(index));
        return nullptr;
    }
    return LoadSceneAsync(buildOrder_[static_cast<size_t>(index)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    if (!Resources::Exists(Resources::FileOf(path))) {
        Resources::ReportLoadError(Resources::FileOf(path).string() + ": no such data file for '" + path + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({nullptr, std::string(name), op, {path}, 0, false});
    return op;
}

void SceneManager::StepLoad(Pending& load) {
    if (load.toRead.empty()) {
        // Everything is in memory: checking the scene reads no more files.
        load.scene = Resources::Load("Scenes/" + load.name, DataKind::Scene);
        load.failed = !load.scene;
        load.operation->progress_ = 0.9f;
        return;
    }
    std::string path = std::move(load.toRead.front());
    load.toRead.pop_front();
    for (auto& named : Resources::ReadAhead(path))
        if (std::find(load.toRead.begin(), load.toRead.end(), named) == load.toRead.end())
            load.toRead.push_back(std::move(named));
    // If the scene file names three others, the first step gives 0.9 * 1 / (1 + 3 + 1) = 0.18. The
    // extra 1 keeps the value below 0.9 until the check is done.
    ++load.filesRead;
    // The last tenth is the check of the whole scene and its activation.
    load.operation->progress_ = 0.9f * static_cast<float>(load.filesRead) /
                                static_cast<float>(load.filesRead + static_cast<int>(load.toRead.size()) + 1);
}

void SceneManager::AdvanceLoad() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A loaded scene that is held back does not block the reading of those queued after it.
        if (pending_[i].scene) continue;
        StepLoad(pending_[i]);
        // A scene that fails its check stays unloaded; its error is in the log.
        if (pending_[i].failed) pending_.erase(pending_.begin() + static_cast<long>(i));
        return;
    }
}

void SceneManager::SwapIfDue() {
    AdvanceLoad();
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (!pending_[i].scene || !pending_[i].operation->allowSceneActivation) continue;
        // Taken out of the list before the swap, because building the new scene may queue another
        // load and so change pending_.
        Pending p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        Swap(*p.scene, p.name);
        p.operation->done_ = true;
        return;  // one swap per frame
    }
}

}  // namespace engine
