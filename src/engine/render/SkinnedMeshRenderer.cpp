#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float HIP_HEIGHT = 0.66f;
constexpr float FIGURE_RADIUS = 1.1f;  // a sphere around the figure's middle, for culling

Quaternion Pitch(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::right()); }
Quaternion Roll(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::forward()); }
Quaternion Yaw(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up()); }

constexpr float HELD_ARM_PITCH = 72;  // arms forward, a little below level
constexpr float HELD_ARM_YAW = 24;    // turned in, so the hands meet at the gun
constexpr float GUN_HEIGHT = 1.2f;    // above the feet, at the hands
constexpr float GUN_REACH = 0.62f;    // in front of the chest

/// A limb hanging from a joint: rotated about the joint, its middle `reach` below it.
Matrix4x4 Limb(Vector3 joint, Quaternion rotation, float reach, Vector3 size) {
    return Matrix4x4::TRS(joint + rotation * Vector3(0, -reach, 0), rotation, size);
}

}  // namespace

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& f) {
    f.Field("color", &SkinnedMeshRenderer::color)
        .Field("holdsGun", &SkinnedMeshRenderer::holdsGun)
        .Field("gunColor", &SkinnedMeshRenderer::gunColor)
        .Field("gunStripeColor", &SkinnedMeshRenderer::gunStripeColor);
}

std::shared_ptr<Material> SkinnedMeshRenderer::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}

void SkinnedMeshRenderer::OnStart() { animator_ = gameObject().GetComponentInParent<Animator>(); }

void SkinnedMeshRenderer::Collect(FrameDrawList& list) {
    const Matrix4x4 world = WorldMatrix(transform());
    Vector3 middle = world.MultiplyPoint3x4({0, 1, 0});
    float scale = Vector3(world.m[0], world.m[1], world.m[2]).magnitude();
    if (!list.InView(middle, FIGURE_RADIUS * scale)) return;

    const FigurePose pose = animator_ ? animator_->CurrentPose() : FigurePose{};
    const Material& m = *sharedMaterial();
    const Color body = m.color;
    const Color head = Color::Lerp(body, Color::white(), 0.2f);
    const Color limbs = Color(body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, body.a);
    const Color eyes{0.08f, 0.08f, 0.12f, body.a};
    const Blend blend = m.blend;

    // Falling tips the figure backwards about its feet; leaning bends the
    // upper body forwards about the hips.
    const Matrix4x4 root = world * Matrix4x4::TRS({0, pose.lift, 0}, Pitch(-pose.fall), Vector3::one());
    const Quaternion lean = Pitch(pose.lean);
    const Vector3 hip{0, HIP_HEIGHT, 0};
    const Matrix4x4 upper = root * Matrix4x4::TRS(hip, lean, Vector3::one());

    const Mesh& capsule = Mesh::Get(Mesh::Primitive::Capsule);
    const Mesh& sphere = Mesh::Get(Mesh::Primitive::Sphere);
    auto add = [&](const Mesh& mesh, const Matrix4x4& model, Color c) {
        list.AddInstance(mesh, nullptr, Shading::Lit, blend, model, c);
    };
    // Upper body parts are placed relative to the hips.
    add(capsule, upper * Matrix4x4::TRS({0, 1.05f - HIP_HEIGHT, 0}, {}, {0.62f, 0.42f, 0.5f}), body);
    add(sphere, upper * Matrix4x4::TRS({0, 1.72f - HIP_HEIGHT, 0}, {}, {0.56f, 0.56f, 0.56f}), head);
    // Cheering and falling need the arms: the gun is put away meanwhile.
    const bool aiming = holdsGun && pose.armsOut < 30;
    for (float side : {-1.0f, 1.0f}) {
        add(sphere, upper * Matrix4x4::TRS({side * 0.11f, 1.76f - HIP_HEIGHT, 0.25f}, {}, {0.1f, 0.1f, 0.1f}), eyes);
        float swing = side < 0 ? pose.leftArm : pose.rightArm;
        Quaternion arm = aiming ? Yaw(-side * HELD_ARM_YAW) * Pitch(-HELD_ARM_PITCH - swing * 0.1f)
                                : Pitch(-swing) * Roll(side * pose.armsOut);
        add(capsule, upper * Limb({side * 0.4f, 1.35f - HIP_HEIGHT, 0}, arm, 0.28f, {0.2f, 0.3f, 0.2f}), limbs);
        float step = side < 0 ? pose.leftLeg : pose.rightLeg;
        add(capsule, root * Limb({side * 0.16f, HIP_HEIGHT, 0}, Pitch(-step), 0.32f, {0.26f, 0.34f, 0.26f}), limbs);
    }
    if (!aiming) return;
    const Mesh& box = Mesh::Get(Mesh::Primitive::Box);
    const Mesh& cylinder = Mesh::Get(Mesh::Primitive::Cylinder);
    const Color gun{gunColor.r, gunColor.g, gunColor.b, body.a};
    const Matrix4x4 held = upper * Matrix4x4::TRS({0, GUN_HEIGHT - HIP_HEIGHT, GUN_REACH}, {}, Vector3::one());
    add(box, held * Matrix4x4::TRS({0, 0, 0}, {}, {0.26f, 0.3f, 0.62f}), gun);
    add(box, held * Matrix4x4::TRS({0, 0.155f, 0.02f}, {}, {0.2f, 0.04f, 0.4f}),
        {gunStripeColor.r, gunStripeColor.g, gunStripeColor.b, body.a});
    add(cylinder, held * Matrix4x4::TRS({0, 0.04f, 0.5f}, Pitch(90), {0.13f, 0.22f, 0.13f}), gun);
    add(box, held * Matrix4x4::TRS({0, -0.22f, -0.12f}, Pitch(15), {0.14f, 0.26f, 0.14f}), gun);
}

}  // namespace engine
