#include "engine/render/FrameDrawList.h"

#include <algorithm>

namespace engine {

void FrameDrawList::Clear() {
    for (auto& b : batches_) b.instances.clear();
    trailVertices_.clear();
    canvas_.Clear();
    hasCamera = false;
}

std::vector<InstanceData>& FrameDrawList::Batch(const Mesh& mesh, const std::shared_ptr<Texture>& texture,
                                                Shading shading, Blend blend) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    BatchKey key{mesh.id(), tex->id(), shading, blend};
    auto [it, added] = batchIndex_.try_emplace(key.Packed(), batches_.size());
    if (added) batches_.push_back({key, &mesh, tex, {}});
    return batches_[it->second].instances;
}

void FrameDrawList::AddInstance(const Mesh& mesh, const std::shared_ptr<Texture>& texture, Shading shading,
                                Blend blend, const Matrix4x4& model, Color color) {
    InstanceData& d = Batch(mesh, texture, shading, blend).emplace_back();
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
    return calls + static_cast<int>(canvas_.runs().size());
}

size_t FrameDrawList::InstanceCount() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.instances.size();
    return n;
}

}  // namespace engine
