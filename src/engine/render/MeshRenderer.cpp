/*
 * Reads a shape's name from JSON and draws that shape with the object's world matrix. MakeMaterial
 * turns the lit and transparent flags into shading and blending; Collect then takes its colour and
 * modes from the shared material, not from the fields.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"

namespace engine {

// An empty string means success; on an error the text is returned and `out` keeps its old value.
std::string FieldReader<Mesh::Primitive>::Read(const nlohmann::json& j, Mesh::Primitive& out, FieldContext&) {
    const char* expected = "expected \"Box\", \"Sphere\", \"Capsule\", \"Cylinder\", \"Plane\" or \"Quad\"";
    if (!j.is_string()) return expected;
    auto p = Mesh::PrimitiveNamed(j.get<std::string>());
    if (!p) return expected;
    out = *p;
    return {};
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("lit", &MeshRenderer::lit)
        .Field("transparent", &MeshRenderer::transparent);
}

std::shared_ptr<Material> MeshRenderer::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = lit ? Shading::Lit : Shading::Unlit;
    m->blend = transparent ? Blend::Alpha : Blend::Opaque;
    return m;
}

void MeshRenderer::Collect(FrameDrawList& list) {
    const Material& m = *sharedMaterial();
    // Alpha hides only blended meshes; an opaque one is drawn even at alpha 0.
    if (m.blend != Blend::Opaque && m.color.a <= 0) return;
    const Mesh& shape = Mesh::Get(mesh);
    const Matrix4x4 world = WorldMatrix(transform());
    float scale = 0;
    // The first three columns are the scaled axes; the longest one stretches the bounding radius
    // enough for an uneven scale.
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vector3(world.m[c * 4], world.m[c * 4 + 1], world.m[c * 4 + 2]).magnitude());
    if (!list.InView({world.m[12], world.m[13], world.m[14]}, shape.boundingRadius() * scale)) return;
    list.AddInstance(shape, m.texture, m.shading, m.blend, world, m.color);
}

}  // namespace engine
