/*
 * Draws a flat, unlit, alpha-blended quad showing one of three generated pictures. The described
 * fields give the shape and the starting colour, MakeMaterial copies both into a material, and
 * Collect reads that material instead of the fields. A colour changed on the material therefore
 * shows while `startColor` stays as it was.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"

namespace engine {

// Names must match exactly, case included; on failure `out` keeps its value.
std::string FieldReader<SpriteRenderer::Shape>::Read(const nlohmann::json& j, SpriteRenderer::Shape& out, FieldContext&) {
    const char* expected = "expected \"SoftCircle\", \"Circle\" or \"Square\"";
    if (!j.is_string()) return expected;
    const std::string name = j.get<std::string>();
    if (name == "SoftCircle") out = SpriteRenderer::Shape::SoftCircle;
    else if (name == "Circle") out = SpriteRenderer::Shape::Circle;
    else if (name == "Square") out = SpriteRenderer::Shape::Square;
    else return expected;
    return {};
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::startColor);
}

const std::shared_ptr<Texture>& SpriteRenderer::TextureOf(Shape shape) {
    switch (shape) {
        case SpriteRenderer::Shape::SoftCircle: return Texture::SoftCircle();
        case SpriteRenderer::Shape::Circle: return Texture::Circle();
        // The quad already has the right outline, so the plain white texel is enough.
        case SpriteRenderer::Shape::Square: break;
    }
    return Texture::White();
}

std::shared_ptr<Material> SpriteRenderer::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = startColor;
    m->shading = Shading::Unlit;
    m->blend = Blend::Alpha;
    m->texture = TextureOf(sprite);
    return m;
}

void SpriteRenderer::Collect(FrameDrawList& list) {
    const Material& m = *sharedMaterial();
    if (m.color.a <= 0) return;
    Matrix4x4 world = WorldMatrix(transform());
    Vector3 centre{world.m[12], world.m[13], world.m[14]};
    // Adds the lengths of the two world axes: a sprite scaled 2 x 1 gets radius 3, ample for
    // corners about 1.12 from its centre. The z axis is left out because the quad is flat.
    float radius = Vector3(world.m[0], world.m[1], world.m[2]).magnitude() +
                   Vector3(world.m[4], world.m[5], world.m[6]).magnitude();
    if (!list.InView(centre, radius)) return;
    list.AddInstance(Mesh::Get(Mesh::Primitive::Quad), m.texture, m.shading, m.blend, world, m.color);
}

}  // namespace engine
