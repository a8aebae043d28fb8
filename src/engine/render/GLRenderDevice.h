#pragma once

#include <memory>
#include <string>

#include "engine/render/FrameDrawList.h"
#include "engine/render/Image.h"

namespace engine {

/// Turns a frame's draw list into OpenGL 3.3 draws. Frames go to an
/// off-screen target first and are then copied to the window, so the last
/// frame can be read back at any time. Needs the window's GL context to be
/// current while it lives; headless runs never create one.
class GLRenderDevice {
public:
    /// Null with the reason in `error` when the context lacks what we need.
    static std::unique_ptr<GLRenderDevice> Create(int msaaSamples, std::string* error);
    ~GLRenderDevice();
    GLRenderDevice(const GLRenderDevice&) = delete;
    GLRenderDevice& operator=(const GLRenderDevice&) = delete;

    /// Draws the list at this size and copies it to the window's framebuffer.
    void Draw(const FrameDrawList& list, int width, int height);
    /// glDraw* calls made by the last Draw.
    int drawCalls() const { return drawCalls_; }
    /// The last frame drawn (empty before the first one).
    Image ReadLastFrame() const;

private:
    struct Impl;
    explicit GLRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace engine
