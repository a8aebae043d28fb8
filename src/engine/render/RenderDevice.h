#pragma once

#include "engine/render/FrameDrawList.h"
#include "engine/render/Image.h"

namespace engine {

/// What draws a frame's draw list on the platform's graphics (OpenGL on the
/// desktop and in the browser). Made by a window with a GL context, which
/// must be current while it lives.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Draws the list at this size into the window's framebuffer, the scene
    /// at `sceneScale` (0.5 to 1) of it. A frame copied to the window may
    /// stand `left` pixels in, in a window `windowWidth` wide (0: as wide as
    /// the frame), with black on either side.
    virtual void Draw(const FrameDrawList& list, int width, int height, float sceneScale = 1, int left = 0,
                      int windowWidth = 0) = 0;
    /// Draw calls made by the last Draw.
    virtual int drawCalls() const = 0;
    /// The last frame drawn (empty before the first one); without a kept
    /// frame, only until the window shows it.
    virtual Image ReadLastFrame() const = 0;
};

}  // namespace engine
