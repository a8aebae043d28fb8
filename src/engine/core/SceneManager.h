#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Template;

/// A scene load in the background. Its data files are read one a frame, at
/// the end of the frame, so no frame waits for the whole load; its objects
/// are made when it is activated. While `allowSceneActivation` is false the
/// current scene keeps running; the swap happens at the end of the first
/// frame in which the load is complete and released.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    /// Up to 0.9 while reading, 0.9 while read and held back, 1 once the
    /// scene has replaced the old one.
    float progress() const { return done_ ? 1.0f : progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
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

    /// Called by the engine at the end of each frame: reads the next file of
    /// a background load, then swaps in a scene that is due.
    void SwapIfDue();

private:
    struct Pending;
    const Template* Open(std::string_view name);
    void Swap(const Template& scene, const std::string& name);
    /// One step of the oldest unfinished background load.
    void AdvanceLoad();
    static void StepLoad(Pending& load);

    Engine& engine_;
    std::vector<std::string> buildOrder_;
    std::string activeName_;
    struct Pending {
        const Template* scene = nullptr;  ///< set once every file is read and checked
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::deque<std::string> toRead;  ///< data files still to read, scene file first
        int filesRead = 0;
        bool failed = false;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
