#pragma once

#include <optional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Scenery that is only seen: a list of generated shapes placed relative to
/// its object (road markings, crops, rocks, cacti), drawn with the object
/// wherever it goes, with no objects of their own and in the batches every
/// other shape uses. A part may repeat along a step, and a "Spot" is a
/// soft-edged, see-through round mark lying flat (worn ground, puddles).
class Decor : public Renderer {
public:
    /// The most shapes one decor may expand to.
    static constexpr int MAX_SHAPES = 4096;

    struct Part {
        std::optional<Mesh::Primitive> mesh = Mesh::Primitive::Box;  ///< none: a spot
        Vector3 position;
        Vector3 rotation;  ///< Euler angles, degrees
        Vector3 scale = Vector3::one();
        Color color = Color::white();
        bool lit = true;
        int repeat = 1;  ///< copies, each `step` further than the last
        Vector3 step;
    };

    std::vector<Part> parts;

    static void Describe(Fields<Decor>& f);
    void OnCreate() override;
    void Collect(FrameDrawList& list) override;
    /// The shapes the parts expand to.
    int shapeCount() const { return static_cast<int>(shapes_.size()); }

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    struct Shape {
        const Mesh* mesh;
        std::shared_ptr<Texture> texture;
        Shading shading;
        Blend blend;
        Matrix4x4 local;
        Color color;
        float radius;  // of its bounding sphere, before the object's scale
    };
    std::vector<Shape> shapes_;
};

/// A decor part: {"mesh": "Box" (or any shape, or "Spot"), "position",
/// "rotation", "scale", "color", "lit", "repeat", "step"}; all but the mesh
/// may be left out.
template <>
struct FieldReader<Decor::Part> {
    static std::string Read(const nlohmann::json& j, Decor::Part& out, FieldContext& ctx);
};

}  // namespace engine
