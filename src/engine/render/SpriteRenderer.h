#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A coloured 1 x 1 picture in the world, in the object's x-y plane
/// (rotate it 90 degrees about x to lay it on the ground, as the blob
/// shadows are). It blends by its colour's alpha and is seen from both sides.
class SpriteRenderer : public Renderer {
public:
    /// The generated pictures a sprite can show.
    enum class Shape : uint8_t { SoftCircle, Circle, Square };

    Shape sprite = Shape::SoftCircle;
    Color startColor = Color::white();  ///< the designer's colour

    static void Describe(Fields<SpriteRenderer>& f);
    Color color() { return material().color; }
    void SetColor(Color c) { material().color = c; }
    void Collect(FrameDrawList& list) override;

    static const std::shared_ptr<Texture>& TextureOf(Shape shape);

protected:
    std::shared_ptr<Material> MakeMaterial() const override;
};

/// Sprite fields name a shape: "SoftCircle", "Circle" or "Square".
template <>
struct FieldReader<SpriteRenderer::Shape> {
    static std::string Read(const nlohmann::json& j, SpriteRenderer::Shape& out, FieldContext&);
};

}  // namespace engine
