/*
 * Owns the one shared instance of each generated shape and maps shapes to names and back.
 * MeshGenerator fills a mesh through AddVertex, whose returned indices go to AddTriangle.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>

#include "engine/render/MeshGenerator.h"

namespace engine {

namespace {
// Must keep the order of the Primitive enum, because the lookups below cast between enum values
// and positions here.
constexpr std::array<const char*, Mesh::PRIMITIVE_COUNT> NAMES = {"Box",      "Sphere", "Capsule",
                                                                  "Cylinder", "Plane",  "Quad"};
}

const Mesh& Mesh::Get(Primitive primitive) {
    // Built on the first call and kept for the rest of the run, so returned references stay valid.
    // The order must match the enum too.
    static const std::array<Mesh, PRIMITIVE_COUNT> meshes = [] {
        return std::array<Mesh, PRIMITIVE_COUNT>{
            MeshGenerator::Build(Primitive::Box, 0),      MeshGenerator::Build(Primitive::Sphere, 1),
            MeshGenerator::Build(Primitive::Capsule, 2),  MeshGenerator::Build(Primitive::Cylinder, 3),
            MeshGenerator::Build(Primitive::Plane, 4),    MeshGenerator::Build(Primitive::Quad, 5)};
    }();
    return meshes[static_cast<size_t>(primitive)];
}

std::optional<Mesh::Primitive> Mesh::PrimitiveNamed(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (name == NAMES[i]) return static_cast<Primitive>(i);
    return std::nullopt;
}

const char* Mesh::NameOf(Primitive primitive) { return NAMES[static_cast<size_t>(primitive)]; }

uint32_t Mesh::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    vertices_.push_back({position, normal, uv});
    // Measured from the origin, not from the shape's centre, and it only grows.
    boundingRadius_ = std::max(boundingRadius_, position.magnitude());
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

}  // namespace engine
