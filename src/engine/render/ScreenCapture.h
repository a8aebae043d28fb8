#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Screen capture to a file, for the game (the developer console's
/// screenshot key). The PNG is written once the current frame is drawn.
class ScreenCapture {
public:
    /// A relative path lands in the application's data directory. Headless
    /// runs draw no frames: the call logs that once and writes nothing.
    static void CaptureScreenshot(const std::string& filename);
    /// Where a capture with this name is written.
    static std::filesystem::path ResolvePath(const std::string& filename);
};

}  // namespace engine
