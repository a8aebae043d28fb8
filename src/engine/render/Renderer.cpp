/*
 * Keeps the roster of live renderers and gives each one its material, made on first use and copied
 * only when a shared one is about to be changed.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

Renderer::~Renderer() { Unregister(); }

void Renderer::OnCreate() {
    if (rosterIndex_ != SIZE_MAX) return;
    rosterIndex_ = all_.size();
    all_.push_back(this);
}

void Renderer::OnDestroy() { Unregister(); }

void Renderer::Unregister() {
    if (rosterIndex_ == SIZE_MAX) return;
    // Fills the gap with the last entry, so removal takes constant time but changes the order.
    // Removing index 1 of 4 moves entry 3 to index 1. If this renderer is itself last, it is
    // written over itself, which is why its own index is reset only at the end.
    Renderer* last = all_.back();
    all_[rosterIndex_] = last;
    last->rosterIndex_ = rosterIndex_;
    all_.pop_back();
    rosterIndex_ = SIZE_MAX;
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() {
    if (!material_) material_ = MakeMaterial();
    return material_;
}

Material& Renderer::material() {
    if (!material_) {
        material_ = MakeMaterial();
    } else if (materialShared_) {
        // The copy leaves the other users' material untouched.
        material_ = std::make_shared<Material>(*material_);
        materialShared_ = false;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    material_ = std::move(material);
    materialShared_ = true;
}

Matrix4x4 Renderer::WorldMatrix(const Transform& t) {
    // The transform's cached pose already holds the columns.
    const Transform::WorldPose& pose = t.worldPose();
    Matrix4x4 r;
    const Vector3* columns[4] = {&pose.xAxis, &pose.yAxis, &pose.zAxis, &pose.origin};
    for (int c = 0; c < 4; ++c) {
        r.m[c * 4] = columns[c]->x;
        r.m[c * 4 + 1] = columns[c]->y;
        r.m[c * 4 + 2] = columns[c]->z;
    }
    return r;
}

}  // namespace engine
