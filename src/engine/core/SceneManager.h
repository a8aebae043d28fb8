#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Template;

/// A scene load in the background. Its file is read at once; while
/// `allowSceneActivation` is false the current scene keeps running, and the
/// swap happens at the end of the frame in which it is released.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    /// 0.9 while held back, 1 once the scene has replaced the old one.
    float progress() const { return done_ ? 1.0f : 0.9f; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    bool done_ = false;
};

/// The scenes in build order (index 0 first) and the loading of one in place
/// of another. Objects kept with DontDestroyOnLoad survive the swap.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// Reads the build order from "BuildSettings.json" in the resources
    /// ({"scenes": ["Name", ...]}); false with `error` set when it cannot.
    bool LoadBuildSettings(std::string& error);
    void SetBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int sceneCount() const { return static_cast<int>(buildOrder_.size()); }
    int IndexOf(std::string_view name) const;

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return IndexOf(activeName_); }

    /// Replaces the current scene right away (boot, tests); false when the
    /// scene file is missing or invalid (the error is logged).
    bool LoadNow(std::string_view name);
    /// Replaces the current scene at the end of this frame.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    /// Called by the engine at the end of each frame.
    void SwapIfDue();

private:
    const Template* Open(std::string_view name);
    void Swap(const Template& scene, const std::string& name);

    Engine& engine_;
    std::vector<std::string> buildOrder_;
    std::string activeName_;
    struct Pending {
        const Template* scene = nullptr;
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
