#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

/// Triangle geometry on the CPU. Front faces wind so that
/// Cross(b - a, c - a) points along the outward normal.
/// The generated shapes share one instance each, so every renderer of a box
/// draws the same mesh and its draws batch together.
class Mesh {
public:
    /// Sizes follow the usual editor primitives: a unit box, a sphere of
    /// diameter 1, a capsule and a cylinder 2 high and 1 wide, a 10 x 10
    /// plane facing up, a 1 x 1 quad facing -z.
    enum class Primitive : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
    static constexpr int PRIMITIVE_COUNT = 6;

    static const Mesh& Get(Primitive primitive);
    /// "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
    static std::optional<Primitive> PrimitiveNamed(std::string_view name);
    static const char* NameOf(Primitive primitive);

    Mesh(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}

    uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// Distance from the origin to the farthest vertex.
    float boundingRadius() const { return boundingRadius_; }

    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

private:
    uint32_t id_;
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    float boundingRadius_ = 0;
};

}  // namespace engine
