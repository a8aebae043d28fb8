#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// One corner of a canvas triangle, in window pixels (origin bottom-left).
struct CanvasVertex {
    float x, y, u, v;
    float r, g, b, a;
};

/// A stretch of triangles sharing a texture: one draw call.
struct CanvasRun {
    std::shared_ptr<Texture> texture;
    uint32_t firstVertex;
    uint32_t vertexCount;
};

/// The 2D overlay of one frame in painter's order. Consecutive quads with the
/// same texture join one run.
class CanvasDrawList {
public:
    void Clear();
    /// A quad from its corners bottom-left, top-left, top-right, bottom-right
    /// and the texture rectangle (uvMin at the bottom-left corner).
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax,
                 Color color);
    /// An axis-aligned quad.
    void AddRect(const std::shared_ptr<Texture>& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                 Color color);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<CanvasRun>& runs() const { return runs_; }
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<CanvasVertex> vertices_;
    std::vector<CanvasRun> runs_;
};

}  // namespace engine
