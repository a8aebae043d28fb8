/*
 * Generates the vertices and triangles of each primitive around the origin. Build names an empty
 * mesh and hands it to one shape method; flat shapes go through AddQuad, the sphere and capsule
 * through RoundBody, and the cylinder makes its own side and caps. All of them wind their
 * triangles so that the cross product of the edges points outward.
 */
#include "engine/render/MeshGenerator.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
constexpr int SEGMENTS = 24;  // around the y axis
constexpr int RINGS = 8;      // per hemisphere
}  // namespace

Mesh MeshGenerator::Build(Mesh::Primitive primitive, uint32_t id) {
    Mesh mesh(id, Mesh::NameOf(primitive));
    switch (primitive) {
        case Mesh::Primitive::Box: Box(mesh); break;
        case Mesh::Primitive::Sphere: Sphere(mesh); break;
        case Mesh::Primitive::Capsule: Capsule(mesh); break;
        case Mesh::Primitive::Cylinder: Cylinder(mesh); break;
        case Mesh::Primitive::Plane: Plane(mesh); break;
        case Mesh::Primitive::Quad: Quad(mesh); break;
    }
    return mesh;
}

// Splits the quad along the a-c diagonal. The four vertices are new on each call, so neighbouring
// faces share none and keep hard edges: a box has 24 vertices, not 8.
void MeshGenerator::AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    uint32_t ia = mesh.AddVertex(a, normal, {0, 0});
    uint32_t ib = mesh.AddVertex(b, normal, {0, 1});
    uint32_t ic = mesh.AddVertex(c, normal, {1, 1});
    uint32_t id = mesh.AddVertex(d, normal, {1, 0});
    mesh.AddTriangle(ia, ib, ic);
    mesh.AddTriangle(ia, ic, id);
}

void MeshGenerator::Box(Mesh& mesh) {
    const float h = 0.5f;
    // Each face: corners counter-clockwise about its outward normal.
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back (+z)
    AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
}

void MeshGenerator::RoundBody(Mesh& mesh, float radius, float halfBody) {
    // Rings from the north pole (0) to the south pole (2 * RINGS); the
    // equator is duplicated so the body part between the hemispheres is a
    // straight band.
    const int rows = 2 * RINGS + 2;
    const uint32_t first = static_cast<uint32_t>(mesh.vertices().size());
    for (int row = 0; row < rows; ++row) {
        // Rows 0 to 8 are rings 0 to 8, row 9 repeats ring 8 for the lower half, and row 17 is
        // ring 16, the south pole.
        int ring = row <= RINGS ? row : row - 1;
        float lat = Mathf::PI * 0.5f - Mathf::PI * ring / (2 * RINGS);  // +90 .. -90 degrees
        float offset = row <= RINGS ? halfBody : -halfBody;
        // Runs one past the last segment: the seam needs two vertices at the same place, one with
        // u = 0 and one with u = 1, or the texture would run backwards across the last strip.
        for (int s = 0; s <= SEGMENTS; ++s) {
            float lon = 2 * Mathf::PI * s / SEGMENTS;
            Vector3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            Vector3 p = n * radius + Vector3{0, offset, 0};
            mesh.AddVertex(p, n, {static_cast<float>(s) / SEGMENTS, static_cast<float>(row) / (rows - 1)});
        }
    }
    const uint32_t stride = SEGMENTS + 1;
    for (int row = 0; row + 1 < rows; ++row) {
        if (row == RINGS && halfBody == 0) continue;  // a sphere has no band between its halves
        for (int s = 0; s < SEGMENTS; ++s) {
            // a and b lie on this row, c and d below them on the next. At a pole two of the four
            // coincide, so one triangle would have no area and is skipped: row 0 keeps only b, c,
            // d and the last row only a, c, b.
            uint32_t a = first + row * stride + s;
            uint32_t b = a + 1;
            uint32_t c = a + stride;
            uint32_t d = c + 1;
            // Longitude grows from +z towards +x, latitude falls with the row.
            if (row > 0) mesh.AddTriangle(a, c, b);
            if (row + 2 < rows) mesh.AddTriangle(b, c, d);
        }
    }
}

void MeshGenerator::Sphere(Mesh& mesh) { RoundBody(mesh, 0.5f, 0); }

// The half body of 0.5 plus the radius of 0.5 reaches 1 up and 1 down, hence 2 high.
void MeshGenerator::Capsule(Mesh& mesh) { RoundBody(mesh, 0.5f, 0.5f); }

void MeshGenerator::Cylinder(Mesh& mesh) {
    const float r = 0.5f, h = 1.0f;
    const uint32_t first = static_cast<uint32_t>(mesh.vertices().size());
    for (int s = 0; s <= SEGMENTS; ++s) {
        float lon = 2 * Mathf::PI * s / SEGMENTS;
        Vector3 n{std::sin(lon), 0, std::cos(lon)};
        float u = static_cast<float>(s) / SEGMENTS;
        mesh.AddVertex(n * r + Vector3{0, h, 0}, n, {u, 1});
        mesh.AddVertex(n * r - Vector3{0, h, 0}, n, {u, 0});
    }
    for (int s = 0; s < SEGMENTS; ++s) {
        // Vertices were added in top and bottom pairs, so tops have even offsets: segment 0 uses 0
        // to 3 and segment 1 uses 2 to 5.
        uint32_t top = first + 2 * s, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        mesh.AddTriangle(top, bottom, nextTop);
        mesh.AddTriangle(nextTop, bottom, nextBottom);
    }
    // The caps get vertices of their own because their normals point straight up or down, while
    // those of the side point outward; sharing them would shade the rim as if it were round.
    for (float side : {1.0f, -1.0f}) {
        Vector3 n{0, side, 0};
        uint32_t centre = mesh.AddVertex({0, side * h, 0}, n, {0.5f, 0.5f});
        uint32_t ring = static_cast<uint32_t>(mesh.vertices().size());
        for (int s = 0; s <= SEGMENTS; ++s) {
            float lon = 2 * Mathf::PI * s / SEGMENTS;
            float x = std::sin(lon), z = std::cos(lon);
            mesh.AddVertex({x * r, side * h, z * r}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
        }
        for (int s = 0; s < SEGMENTS; ++s) {
            // Going round by growing longitude winds outward for the top cap only, so the bottom
            // one swaps its last two corners.
            if (side > 0)
                mesh.AddTriangle(centre, ring + s, ring + s + 1);
            else
                mesh.AddTriangle(centre, ring + s + 1, ring + s);
        }
    }
}

void MeshGenerator::Plane(Mesh& mesh) {
    const float h = 5.0f;
    AddQuad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
}

void MeshGenerator::Quad(Mesh& mesh) {
    const float h = 0.5f;
    // A single face towards -z, with no back side of its own.
    AddQuad(mesh, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
}

}  // namespace engine
