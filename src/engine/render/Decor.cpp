/*
 * Turns the parts read from JSON into a flat list of shapes and adds those in view to the frame's
 * draw list. The reader checks each part, OnCreate expands the repeats into shapes with matrices
 * and radii in the object's own space, and Collect combines them with the object's current
 * transform. Changes to parts show only after OnCreate runs again.
 */
#include "engine/render/Decor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Returns an empty string on success, otherwise the first error behind its key; out may then be
// partly filled.
std::string FieldReader<Decor::Part>::Read(const nlohmann::json& j, Decor::Part& out, FieldContext& ctx) {
    if (!j.is_object()) return "expected a part {\"mesh\": ..., \"position\": ...}";
    out = {};
    for (const auto& [key, value] : j.items()) {
        std::string e;
        if (key == "mesh") {
            // "Spot" is tested before the shape reader sees the value, and is stored as an empty
            // optional, which OnCreate checks for.
            if (value == "Spot")
                out.mesh.reset();
            else
                e = FieldReader<Mesh::Primitive>::Read(value, out.mesh.emplace(), ctx);
            if (!e.empty()) e = "expected a shape name or \"Spot\"";
        } else if (key == "position") {
            e = FieldReader<Vector3>::Read(value, out.position, ctx);
        } else if (key == "rotation") {
            e = FieldReader<Vector3>::Read(value, out.rotation, ctx);
        } else if (key == "scale") {
            e = FieldReader<Vector3>::Read(value, out.scale, ctx);
        } else if (key == "color") {
            e = FieldReader<Color>::Read(value, out.color, ctx);
        } else if (key == "lit") {
            e = FieldReader<bool>::Read(value, out.lit, ctx);
        } else if (key == "repeat") {
            e = FieldReader<int>::Read(value, out.repeat, ctx);
            if (e.empty() && (out.repeat < 1 || out.repeat > Decor::MAX_SHAPES))
                e = "expected a whole number from 1 to " + std::to_string(Decor::MAX_SHAPES);
        } else if (key == "step") {
            e = FieldReader<Vector3>::Read(value, out.step, ctx);
        } else {
            e = "unknown key";
        }
        if (!e.empty()) return "'" + key + "': " + e;
    }
    return {};
}

void Decor::Describe(Fields<Decor>& f) { f.Field("parts", &Decor::parts); }

// Collect does not use this material; the shapes carry their own texture, shading, blend and
// colour.
std::shared_ptr<Material> Decor::MakeMaterial() const { return std::make_shared<Material>(); }

void Decor::OnCreate() {
    Renderer::OnCreate();
    shapes_.clear();
    // The cap covers all parts together: two parts repeating 3000 times each give 3000 and 1096
    // shapes.
    for (const Part& p : parts)
        for (int i = 0; i < p.repeat && int(shapes_.size()) < MAX_SHAPES; ++i) {
            Shape s;
            Vector3 scale = p.scale;
            Quaternion rotation = Quaternion::Euler(p.rotation);
            if (p.mesh) {
                s.mesh = &Mesh::Get(*p.mesh);
                s.shading = p.lit ? Shading::Lit : Shading::Unlit;
                s.blend = Blend::Opaque;
            } else {
                // A spot lies flat: the quad turned face up, its size across x and z.
                s.mesh = &Mesh::Get(Mesh::Primitive::Quad);
                s.texture = Texture::SoftCircle();
                s.shading = Shading::Unlit;
                s.blend = Blend::Alpha;
                rotation = rotation * Quaternion::AngleAxis(90, Vector3::right());
                // The quad spans its local x and y, so the part's z size goes into y here and the
                // part's y size is ignored.
                scale = {p.scale.x, p.scale.z, 1};
            }
            // The step runs along the object's axes, not the part's rotated ones: a step of 2 on x
            // puts three copies 0, 2 and 4 from the position.
            s.local = Matrix4x4::TRS(p.position + p.step * float(i), rotation, scale);
            s.color = p.color;
            s.radius =
                s.mesh->boundingRadius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            shapes_.push_back(std::move(s));
        }
}

void Decor::Collect(FrameDrawList& list) {
    const Matrix4x4 world = WorldMatrix(transform());
    // The longest axis scales the radius, so the sphere still covers a shape under uneven scale:
    // axes of 1, 3 and 1 turn a radius of 0.5 into 1.5.
    const float scale = std::max({transform().worldPose().xAxis.magnitude(), transform().worldPose().yAxis.magnitude(),
                                  transform().worldPose().zAxis.magnitude()});
    for (const Shape& s : shapes_) {
        Matrix4x4 model = world * s.local;
        if (!list.InView({model.m[12], model.m[13], model.m[14]}, s.radius * scale)) continue;
        list.AddInstance(*s.mesh, s.texture, s.shading, s.blend, model, s.color);
    }
}

}  // namespace engine
