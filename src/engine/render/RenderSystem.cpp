/*
 * Runs one frame from scene to window. Render has BuildDrawList refill the single reused draw list
 * from the main light, the main camera, the active renderers and the canvas, passes it to the
 * device, updates the counters, writes requested captures and presents. Without a device Render
 * returns at once, though BuildDrawList can still be called by itself.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
constexpr int MSAA_SAMPLES = 4;
#ifdef __EMSCRIPTEN__
// A page reads no frame back once it is shown: the frame goes straight to the canvas.
constexpr bool KEEPS_LAST_FRAME = false;
#else
constexpr bool KEEPS_LAST_FRAME = true;
#endif
}

RenderSystem::RenderSystem(Window* window) : window_(window) {
    if (window_ && window_->hasGL()) {
        std::string error;
        // On failure device_ stays null, so the error is logged and the system then acts as it
        // does headless.
        device_ = window_->CreateRenderDevice(MSAA_SAMPLES, KEEPS_LAST_FRAME, &error);
        if (!device_) Debug::LogError("The renderer cannot start: " + error);
        Screen::SetSize(window_->width(), window_->height());
    }
    current_ = this;
}

RenderSystem::~RenderSystem() {
    // A system made later may have replaced this one as current, and must not be cleared by it.
    if (current_ == this) current_ = nullptr;
}

const FrameDrawList& RenderSystem::BuildDrawList() {
    list_.Clear();
    if (Light* light = Light::main()) light->Apply(list_.lighting);
    // Without a main camera no renderer is collected, but the canvas is still painted.
    if (Camera* camera = Camera::main()) {
        list_.SetCamera(camera->State());
        // Set after the light is applied, so the camera's fog values are the ones that stand.
        list_.lighting.fog = camera->fog;
        list_.lighting.fogColor = camera->backgroundColor;
        list_.lighting.fogStart = camera->fogStart;
        list_.lighting.fogEnd = camera->fogEnd;
        list_.lighting.hazeHeight = camera->hazeHeight;
        list_.lighting.hazeStrength = camera->hazeStrength;
        // Walks the live roster, so a Collect must not create or destroy renderers.
        for (Renderer* r : Renderer::All())
            if (r->isActiveAndEnabled()) r->Collect(list_);
    }
    canvas_.Paint(list_.canvas());
    return list_;
}

void RenderSystem::Render() {
    if (!device_) return;
    const int width = window_->width(), height = window_->height();
    BuildDrawList();
    // On a real display the scene's resolution follows the frame times;
    // off screen every frame is drawn whole, so pictures repeat exactly.
    if (window_->mode() == WindowMode::Window) sceneResolution_.AddFrame(Time::unscaledDeltaTime());
    device_->Draw(list_, width, height, sceneResolution_.scale(), window_->left(), window_->drawableWidth());
    stats_.sceneScale = sceneResolution_.scale();
    stats_.framesDrawn++;
    stats_.lastDrawCalls = device_->drawCalls();
    stats_.maxDrawCalls = std::max(stats_.maxDrawCalls, stats_.lastDrawCalls);
    stats_.lastInstances = list_.InstanceCount();
    // Must come before Present: when the device keeps no last frame, it can be read back only
    // until the window shows it.
    WritePendingCaptures();
    window_->Present();
}

Image RenderSystem::LastFrame() const { return device_ ? device_->ReadLastFrame() : Image(); }

bool RenderSystem::WriteLastFrame(const std::filesystem::path& file, std::string* error) const {
    if (!device_) {
        if (error) *error = "no frames are drawn in this mode";
        return false;
    }
    Image frame = device_->ReadLastFrame();
    if (frame.empty()) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    return frame.WritePng(file, error);
}

void RenderSystem::WritePendingCaptures() {
    for (const auto& file : pendingCaptures_) {
        std::string error;
        if (!WriteLastFrame(file, &error)) Debug::LogError("Screenshot " + file.string() + " failed: " + error);
    }
    // Failed captures are dropped too, so an unwritable path is logged once and not retried every
    // frame.
    pendingCaptures_.clear();
}

}  // namespace engine
