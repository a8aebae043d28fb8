/*
 * Resolves a screenshot's path and queues it with the current RenderSystem, which writes the file
 * during its next Render.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::filesystem::path ScreenCapture::ResolvePath(const std::string& filename) {
    std::filesystem::path p(filename);
    return p.is_absolute() ? p : Application::persistentDataPath() / p;
}

void ScreenCapture::CaptureScreenshot(const std::string& filename) {
    RenderSystem* renderer = RenderSystem::current();
    if (!renderer || !renderer->drawsFrames()) {
        // Static, so a key pressed repeatedly warns only once per run.
        static bool told = false;
        if (!told) Debug::LogWarning("No screenshot: this run draws no frames (use --offscreen or a window).");
        told = true;
        return;
    }
    renderer->CaptureAfterDraw(ResolvePath(filename));
}

}  // namespace engine
