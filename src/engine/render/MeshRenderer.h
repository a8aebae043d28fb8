#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Mesh fields name a generated shape: "Box", "Sphere", "Capsule",
/// "Cylinder", "Plane" or "Quad".
template <>
struct FieldReader<Mesh::Primitive> {
    static std::string Read(const nlohmann::json& j, Mesh::Primitive& out, FieldContext&);
};

/// Draws one generated mesh with the object's transform.
class MeshRenderer : public Renderer {
public:
    Mesh::Primitive mesh = Mesh::Primitive::Box;
    Color color = Color::white();
    bool lit = true;           ///< false: flat colour, no light or fog shading
    bool transparent = false;  ///< blends by the colour's alpha

    static void Describe(Fields<MeshRenderer>& f);
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;
};

}  // namespace engine
