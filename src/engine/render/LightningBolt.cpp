/*
 * Draws a bolt as stretched boxes between nine joints, plus a three-piece side branch and additive
 * glow quads. Reshape fills the random strays and Collect reuses them until the crackle time has
 * passed, so the shape holds still between changes. Strays are stored without units and scaled by
 * jag when drawn.
 */
#include "engine/render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr int BRANCH_FROM = 3;  // the joint the side branch leaves from

/// A straight stroke of `width` from a to b, made of a stretched box.
Matrix4x4 Stroke(Vector3 a, Vector3 b, float width) {
    Vector3 along = b - a;
    float length = along.magnitude();
    // Turns the box's z axis along the stroke. A near-zero length would make the division blow up,
    // so such a stroke keeps the default rotation.
    Quaternion turn = length > 1e-5f ? Quaternion::LookRotation(along / length, Vector3::forward()) : Quaternion();
    return Matrix4x4::TRS((a + b) * 0.5f, turn, {width, width, length});
}

}  // namespace

void LightningBolt::Describe(Fields<LightningBolt>& f) {
    f.Field("color", &LightningBolt::color)
        .Field("glowColor", &LightningBolt::glowColor)
        .Field("jag", &LightningBolt::jag)
        .Field("crackle", &LightningBolt::crackle);
}

std::shared_ptr<Material> LightningBolt::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = Shading::Unlit;
    return m;
}

void LightningBolt::Reshape() {
    for (int i = 0; i <= SEGMENTS; ++i) {
        // The ends stay put; the middle strays most.
        float t = float(i) / SEGMENTS;
        // Half a sine wave: 0 at joint 0, about 0.71 at joint 2, 1 at joint 4 and practically 0
        // again at joint 8.
        float reach = std::sin(t * 3.14159265f);
        bends_[i][0] = random_.NextSigned() * reach;
        bends_[i][1] = random_.NextSigned() * reach;
    }
    for (auto& b : branch_) {
        b[0] = random_.NextSigned();
        b[1] = random_.NextSigned();
    }
}

void LightningBolt::Collect(FrameDrawList& list) {
    const Transform::WorldPose& pose = transform().worldPose();
    const float width = pose.xAxis.magnitude();
    const Vector3 bottom = pose.Apply({0, -1, 0}), top = pose.Apply({0, 1, 0});
    if (width <= 0.001f || !list.InView((bottom + top) * 0.5f, Vector3::Distance(bottom, top) * 0.5f + jag)) return;
    // A negative shapedAt_ marks a bolt not yet shaped. The last test catches a game clock that
    // went back, which would otherwise freeze the shape until time caught up.
    if (shapedAt_ < 0 || Time::time() - shapedAt_ >= crackle || Time::time() < shapedAt_) {
        Reshape();
        shapedAt_ = Time::time();
    }
    const Material& m = *sharedMaterial();
    // The thinning of the strike's object thins the bolt and its strays alike.
    const float stray = jag * std::min(1.0f, width / 0.35f);
    // Strays go along world x and z, whatever way the object is turned.
    Vector3 joints[SEGMENTS + 1];
    for (int i = 0; i <= SEGMENTS; ++i)
        joints[i] = Vector3::Lerp(bottom, top, float(i) / SEGMENTS) + Vector3(bends_[i][0], 0, bends_[i][1]) * stray;
    // One batch at a time: asking for another may move the first.
    auto& strokes = list.Batch(Mesh::Get(Mesh::Primitive::Box), nullptr, Shading::Unlit, Blend::Opaque);
    for (int i = 0; i < SEGMENTS; ++i)
        FrameDrawList::Append(strokes, Stroke(joints[i], joints[i + 1], width * 0.55f), m.color);
    Vector3 from = joints[BRANCH_FROM];
    // One segment's length along the straight line. Each branch piece climbs 0.8 of it, so the
    // three together rise 2.4 segments above joint 3.
    const Vector3 step = (top - bottom) / SEGMENTS;
    for (const auto& b : branch_) {
        Vector3 to = from + step * 0.8f + Vector3(b[0], 0, b[1]) * (stray * 1.4f);
        FrameDrawList::Append(strokes, Stroke(from, to, width * 0.3f), m.color);
        from = to;
    }
    auto& glows = list.Batch(Mesh::Get(Mesh::Primitive::Quad), Texture::SoftCircle(), Shading::Billboard,
                             Blend::Additive);
    for (int i = 0; i < SEGMENTS; ++i)
        FrameDrawList::Append(glows, Matrix4x4::TRS(joints[i], {}, Vector3::one() * (width * 5)), glowColor);
}

}  // namespace engine
