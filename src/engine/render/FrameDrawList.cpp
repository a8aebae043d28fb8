/*
 * Gathers a frame's instances, trail triangles and canvas, grouping instances that share mesh,
 * texture, shading and blend. Batch finds or creates a group and Append writes into it, while
 * AddInstance does both. SetCamera must come before any culling, as InView accepts everything
 * until then.
 */
#include "engine/render/FrameDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameDrawList::Clear() {
    // The batches themselves stay, because batchIndex_ refers to them by position.
    for (auto& b : batches_) b.instances.clear();
    trailVertices_.clear();
    canvas_.Clear();
    hasCamera_ = false;
}

void FrameDrawList::SetCamera(const CameraState& state) {
    camera_ = state;
    hasCamera_ = true;
    // The clip planes of view-projection matrix M: row3 +- row0, row1, row2.
    const Matrix4x4 m = state.projection * state.view;
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = i % 2 == 0 ? 1.0f : -1.0f;
        float len = 0;
        // Each row yields two opposite planes: i = 2 gives row3 + row1, the bottom, and i = 3
        // gives row3 - row1, the top.
        for (int c = 0; c < 4; ++c) planes_[i][c] = m.at(3, c) + sign * m.at(row, c);
        // Dividing by the normal's length turns plane values into world distances, which InView
        // needs to compare them with a radius.
        len = std::sqrt(planes_[i][0] * planes_[i][0] + planes_[i][1] * planes_[i][1] + planes_[i][2] * planes_[i][2]);
        if (len > 0)
            for (float& v : planes_[i]) v /= len;
    }
}

bool FrameDrawList::InView(Vector3 p, float radius) const {
    if (!hasCamera_) return true;
    for (const auto& pl : planes_)
        if (pl[0] * p.x + pl[1] * p.y + pl[2] * p.z + pl[3] < -radius) return false;
    return true;
}

std::vector<InstanceData>& FrameDrawList::Batch(const Mesh& mesh, const std::shared_ptr<Texture>& texture,
                                                Shading shading, Blend blend) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    BatchKey key{mesh.id(), tex->id(), shading, blend};
    // The size is the position a new batch will take; for a known key it is ignored and the stored
    // position is used.
    auto [it, added] = batchIndex_.try_emplace(key.Packed(), batches_.size());
    if (added) batches_.push_back({key, &mesh, tex, {}});
    return batches_[it->second].instances;
}

void FrameDrawList::AddInstance(const Mesh& mesh, const std::shared_ptr<Texture>& texture, Shading shading,
                                Blend blend, const Matrix4x4& model, Color color) {
    Append(Batch(mesh, texture, shading, blend), model, color);
}

void FrameDrawList::Append(std::vector<InstanceData>& batch, const Matrix4x4& model, Color color) {
    InstanceData& d = batch.emplace_back();
    std::copy(std::begin(model.m), std::end(model.m), d.model);
    d.color[0] = color.r;
    d.color[1] = color.g;
    d.color[2] = color.b;
    d.color[3] = color.a;
}

void FrameDrawList::AddTrailTriangle(const TrailVertex& a, const TrailVertex& b, const TrailVertex& c) {
    trailVertices_.push_back(a);
    trailVertices_.push_back(b);
    trailVertices_.push_back(c);
}

int FrameDrawList::DrawCallCount() const {
    int calls = 0;
    for (const auto& b : batches_)
        if (!b.instances.empty()) ++calls;
    if (!trailVertices_.empty()) ++calls;
    if (hasCamera_ && camera_.sky.a > 0) ++calls;
    return calls + static_cast<int>(canvas_.runs().size());
}

size_t FrameDrawList::InstanceCount() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.instances.size();
    return n;
}

}  // namespace engine
