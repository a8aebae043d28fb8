#pragma once

#include "engine/render/Mesh.h"

namespace engine {

/// Builds the geometry of the generated primitive shapes.
class MeshGenerator {
public:
    static Mesh Build(Mesh::Primitive primitive, uint32_t id);

private:
    static void Box(Mesh& mesh);
    static void Sphere(Mesh& mesh);
    static void Capsule(Mesh& mesh);
    static void Cylinder(Mesh& mesh);
    static void Plane(Mesh& mesh);
    static void Quad(Mesh& mesh);
    /// A quad from its corners bottom-left, top-left, top-right, bottom-right
    /// as seen from outside; the texture runs left to right and bottom to top.
    static void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal);
    /// Latitude rings of a round body around y: the upper hemisphere raised by
    /// `halfBody`, the lower one lowered by it (0 gives a sphere).
    static void RoundBody(Mesh& mesh, float radius, float halfBody);
};

}  // namespace engine
