/*
 * Collects textured, coloured quads as triangle vertices, plus runs that say which stretch of them
 * uses which texture; Clear empties both lists together, since the runs index into the vertices.
 */
#include "engine/render/CanvasDrawList.h"

namespace engine {

void CanvasDrawList::Clear() {
    vertices_.clear();
    runs_.clear();
}

void CanvasDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 c[4], Vector2 uvMin,
                             Vector2 uvMax, Color color) {
    if (color.a <= 0 || !texture) return;
    // Only the last run can grow, which keeps the drawing order: quads textured A, A, B, A give
    // runs of 12, 6 and 6 vertices.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
    const Vector2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
    runs_.back().vertexCount += 6;
}

void CanvasDrawList::AddRect(const std::shared_ptr<Texture>& texture, Vector2 min, Vector2 max, Vector2 uvMin,
                             Vector2 uvMax, Color color) {
    const Vector2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    AddQuad(texture, corners, uvMin, uvMax, color);
}

}  // namespace engine
