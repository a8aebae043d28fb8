#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

/// Turns a frame's draw list into OpenGL 3.3 draws: the 3D scene at a share
/// of the frame's resolution (at least half), the overlay at the full one.
/// Where the last frame must be readable at any time, frames are drawn off
/// screen first and then copied to the window; else straight into the
/// window's framebuffer, read back only until it is shown. Needs the
/// window's GL context to be current while it lives; headless runs never
/// create one.
class GLRenderDevice : public RenderDevice {
public:
    /// Null with the reason in `error` when the context lacks what we need.
    static std::unique_ptr<GLRenderDevice> Create(int msaaSamples, bool keepsLastFrame, std::string* error);
    ~GLRenderDevice() override;
    GLRenderDevice(const GLRenderDevice&) = delete;
    GLRenderDevice& operator=(const GLRenderDevice&) = delete;

    void Draw(const FrameDrawList& list, int width, int height, float sceneScale = 1, int left = 0,
              int windowWidth = 0) override;
    /// glDraw* calls made by the last Draw.
    int drawCalls() const override { return drawCalls_; }
    Image ReadLastFrame() const override;

private:
    struct Impl;
    explicit GLRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace engine
