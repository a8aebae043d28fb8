#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The kind of device a build runs on.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, WebGLPlayer, Android, IPhonePlayer };

/// Facts and settings of the running application.
class Application {
public:
    /// Where the game keeps its files (save, log, screenshots, analytics).
    static const std::filesystem::path& persistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

    /// Makes the files just written under persistentDataPath last: on the
    /// desktop they already do; in the browser they are copied to the page's
    /// persistent storage (IndexedDB), which finishes a moment later.
    static void CommitPersistentData();

    /// Frames per second the window driver aims for (-1: as the display allows).
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// "Headless", "Offscreen", "Desktop" or "Browser".
    static const std::string& platform() { return platform_; }
    static void SetPlatform(std::string platform) { platform_ = std::move(platform); }

    /// The platform the application runs on: this build's own, unless a
    /// test stands in for another.
    static RuntimePlatform runtimePlatform() { return runtimePlatform_; }
    static void SetRuntimePlatform(RuntimePlatform platform) { runtimePlatform_ = platform; }
    /// "Linux", "Windows", "macOS", "WebGL", "Android", "iPhone".
    static const char* PlatformName(RuntimePlatform platform);
    /// The seed the run was started with (the command line's --seed), if one was given.
    static std::optional<uint32_t> seed() { return seed_; }
    static void SetSeed(std::optional<uint32_t> seed) { seed_ = seed; }

    /// Asks the driver to stop after this frame.
    static void Quit();

private:
    static inline std::filesystem::path dataPath_ = ".";
    static inline int targetFrameRate_ = -1;
    static inline std::string platform_ = "Headless";
    static RuntimePlatform runtimePlatform_;
    static inline std::optional<uint32_t> seed_;
};

}  // namespace engine
