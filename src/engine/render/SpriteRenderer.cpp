#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

std::string FieldReader<SpriteShape>::Read(const nlohmann::json& j, SpriteShape& out, FieldContext&) {
    const char* expected = "expected \"SoftCircle\", \"Circle\" or \"Square\"";
    if (!j.is_string()) return expected;
    const std::string name = j.get<std::string>();
    if (name == "SoftCircle") out = SpriteShape::SoftCircle;
    else if (name == "Circle") out = SpriteShape::Circle;
    else if (name == "Square") out = SpriteShape::Square;
    else return expected;
    return {};
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::startColor);
}

const std::shared_ptr<Texture>& SpriteRenderer::TextureOf(SpriteShape shape) {
    static const std::shared_ptr<Texture> circle = [] {
        const int size = 64;
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                // One texel of soft edge against jagged rims.
                float edge = (1 - std::sqrt(dx * dx + dy * dy)) * size * 0.5f;
                image.SetPixel(x, y, {1, 1, 1, edge < 0 ? 0 : edge > 1 ? 1 : edge});
            }
        return std::make_shared<Texture>(std::move(image));
    }();
    switch (shape) {
        case SpriteShape::SoftCircle: return Texture::SoftCircle();
        case SpriteShape::Circle: return circle;
        case SpriteShape::Square: break;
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
    float radius = Vector3(world.m[0], world.m[1], world.m[2]).magnitude() +
                   Vector3(world.m[4], world.m[5], world.m[6]).magnitude();
    if (!list.InView(centre, radius)) return;
    list.AddInstance(Mesh::Get(Mesh::Primitive::Quad), m.texture, m.shading, m.blend, world, m.color);
}

}  // namespace engine
