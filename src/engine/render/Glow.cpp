/*
 * Collect turns the dot into one camera-facing quad a frame, or none when it is transparent, has
 * no size or is out of view. The look comes from the material MakeMaterial fills.
 */
#include "engine/render/Glow.h"

#include <algorithm>

#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"

namespace engine {

void Glow::Describe(Fields<Glow>& f) { f.Field("size", &Glow::size).Field("color", &Glow::color); }

std::shared_ptr<Material> Glow::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = Shading::Billboard;
    m->blend = Blend::Additive;
    m->texture = Texture::SoftCircle();
    return m;
}

void Glow::Collect(FrameDrawList& list) {
    const Material& m = *sharedMaterial();
    if (m.color.a <= 0) return;
    const Transform::WorldPose& pose = transform().worldPose();
    // The longest world axis decides: lengths 1, 3 and 2 with size 0.5 give a diameter of 1.5.
    const float d =
        size * std::max({pose.xAxis.magnitude(), pose.yAxis.magnitude(), pose.zAxis.magnitude()});
    if (d <= 0 || !list.InView(pose.origin, d)) return;
    list.AddInstance(Mesh::Get(Mesh::Primitive::Quad), m.texture, m.shading, m.blend,
                     Matrix4x4::TRS(pose.origin, Quaternion::identity(), {d, d, d}), m.color);
}

}  // namespace engine
