#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneResolution.h"

namespace engine {

class Window;

/// The engine's render phase: gathers cameras, lights, renderers and the
/// canvas into a draw list on the CPU, then hands it to OpenGL. Without a GL
/// window (headless) it does nothing at all, so no GL call is ever made.
class RenderSystem : public EngineSystem {
public:
    /// Draws into `window` when it has a GL context; null draws nothing.
    explicit RenderSystem(Window* window);
    ~RenderSystem() override;

    /// The render system of the running engine, or null.
    static RenderSystem* current() { return current_; }

    void Render() override;

    /// This frame's draw list, built from the scene and the canvases (the
    /// screen size is the engine's Screen).
    const FrameDrawList& BuildDrawList();

    bool drawsFrames() const { return device_ != nullptr; }
    const RenderStats& stats() const { return stats_; }

    /// The last frame drawn; empty headless or before the first frame.
    Image LastFrame() const;
    /// Writes the last frame as a PNG now. False with the reason when there
    /// is no frame (headless, or before the first one) or the file fails.
    bool WriteLastFrame(const std::filesystem::path& file, std::string* error) const;
    /// Writes the frame being made once it is drawn (or the next one).
    void CaptureAfterDraw(std::filesystem::path file) { pendingCaptures_.push_back(std::move(file)); }

private:
    void WritePendingCaptures();

    static inline RenderSystem* current_ = nullptr;
    Window* window_;
    std::unique_ptr<RenderDevice> device_;
    FrameDrawList list_;
    CanvasRenderer canvas_;
    RenderStats stats_;
    SceneResolution sceneResolution_;
    std::vector<std::filesystem::path> pendingCaptures_;
};

}  // namespace engine
