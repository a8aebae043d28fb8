/*
 * Draws a soft disc flat on the ground below an object, with Collect working out its size and
 * alpha from the object's height and MakeMaterial supplying the look.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float LIFT = 0.02f;  // over the ground, under the lane's own markings' polygon offset
}

void BlobShadow::Describe(Fields<BlobShadow>& f) {
    f.Field("size", &BlobShadow::size)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight)
        .Field("color", &BlobShadow::color);
}

std::shared_ptr<Material> BlobShadow::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = Shading::Unlit;
    m->blend = Blend::Alpha;
    m->texture = Texture::SoftCircle();
    return m;
}

void BlobShadow::Collect(FrameDrawList& list) {
    const Transform::WorldPose& pose = transform().worldPose();
    const float height = pose.origin.y - groundHeight;
    // An object up to 1 unit below the ground still gets the full shadow, since Clamp01 turns its
    // negative height into 0.
    if (height < -1 || height >= fadeHeight) return;
    const float lift = 1 - Mathf::Clamp01(height / fadeHeight);
    // At height 3 with a fadeHeight of 6, lift is 0.5: a size of 1.6 at scale 1 comes out 1.28
    // across, and an alpha of 0.4 drops to 0.2.
    const float diameter = size * pose.xAxis.magnitude() * (0.6f + 0.4f * lift);
    const Vector3 at{pose.origin.x, groundHeight + LIFT, pose.origin.z};
    if (!list.InView(at, diameter)) return;
    const Material& m = *sharedMaterial();
    Color c = m.color;
    c.a *= lift;
    list.AddInstance(Mesh::Get(Mesh::Primitive::Quad), m.texture, m.shading, m.blend,
                     Matrix4x4::TRS(at, Quaternion::AngleAxis(90, Vector3::right()), {diameter, diameter, 1}), c);
}

}  // namespace engine
