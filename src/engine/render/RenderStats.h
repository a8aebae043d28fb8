#pragma once

#include <cstddef>

namespace engine {

/// Counters of the frames drawn so far, for the runner's report.
struct RenderStats {
    long framesDrawn = 0;
    int lastDrawCalls = 0;  ///< glDraw* calls of the last frame
    int maxDrawCalls = 0;   ///< the most of any frame
    size_t lastInstances = 0;  ///< meshes, sprites and particles in the last frame
    float sceneScale = 1;      ///< the share of the screen's resolution the last scene was drawn at
};

}  // namespace engine
