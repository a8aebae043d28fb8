/*
 * Checks the built-in meshes and the matrix helpers that place and project them. The parameterised
 * tests run once for each primitive and look at winding, normals and lookup by name, while the
 * plain tests compare sizes and matrices with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

using namespace engine;

class PrimitiveMeshTest : public ::testing::TestWithParam<Mesh::Primitive> {};

TEST_P(PrimitiveMeshTest, EveryTriangleFacesOutwards) {
    const Mesh& mesh = Mesh::Get(GetParam());
    // An empty mesh would skip the loop below and pass unnoticed, and a count not divisible by
    // three would make it read past the end.
    ASSERT_FALSE(mesh.indices().empty());
    ASSERT_EQ(mesh.indices().size() % 3, 0u);
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < mesh.indices().size(); i += 3) {
        const MeshVertex& a = v[mesh.indices()[i]];
        const MeshVertex& b = v[mesh.indices()[i + 1]];
        const MeshVertex& c = v[mesh.indices()[i + 2]];
        // The order of a triangle's corners decides which way this cross product points. It must
        // agree with the summed vertex normals, or culling of back faces would hide the wrong
        // side. A zero length means the triangle has no area.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.magnitude(), 0) << "degenerate triangle " << i / 3;
        Vector3 normal = a.normal + b.normal + c.normal;
        ASSERT_GT(Vector3::Dot(face, normal), 0) << "triangle " << i / 3 << " of " << mesh.name();
    }
    for (const MeshVertex& vertex : v) ASSERT_NEAR(vertex.normal.magnitude(), 1, 1e-4f);
}

TEST_P(PrimitiveMeshTest, IsFoundByItsName) {
    EXPECT_EQ(Mesh::PrimitiveNamed(Mesh::NameOf(GetParam())), GetParam());
    // Comparing addresses shows that repeated calls return the same object and not an equal copy.
    EXPECT_EQ(&Mesh::Get(GetParam()), &Mesh::Get(GetParam())) << "one shared mesh per shape";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(Mesh::Primitive::Box, Mesh::Primitive::Sphere, Mesh::Primitive::Capsule,
                                           Mesh::Primitive::Cylinder, Mesh::Primitive::Plane, Mesh::Primitive::Quad),
                         [](const auto& info) { return std::string(Mesh::NameOf(info.param)); });

TEST(MeshTest, UnknownShapeNameIsRefused) {
    EXPECT_FALSE(Mesh::PrimitiveNamed("Pyramid"));
    // Names are case sensitive: the lower case form is refused like an unknown one.
    EXPECT_FALSE(Mesh::PrimitiveNamed("box"));
}

TEST(MeshTest, ShapesHaveTheUsualSizes) {
    // The radius runs from the centre to the farthest corner. A unit box gives sqrt(3 * 0.25),
    // about 0.866, and a plane of 10 by 10 gives sqrt(25 + 25), about 7.07.
    EXPECT_NEAR(Mesh::Get(Mesh::Primitive::Box).boundingRadius(), std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(Mesh::Get(Mesh::Primitive::Sphere).boundingRadius(), 0.5f, 1e-4f);
    EXPECT_NEAR(Mesh::Get(Mesh::Primitive::Capsule).boundingRadius(), 1.0f, 1e-4f);
    EXPECT_NEAR(Mesh::Get(Mesh::Primitive::Plane).boundingRadius(), std::sqrt(50.0f), 1e-3f);
}

TEST(Matrix4x4Test, TrsMatchesTheQuaternionAndComposesLikeTransforms) {
    Vector3 p{1, -2, 3}, s{2, 0.5f, 1.5f};
    Quaternion q = Quaternion::Euler(30, 70, -20);
    Matrix4x4 m = Matrix4x4::TRS(p, q, s);
    Vector3 local{0.3f, -1.2f, 2.5f};
    // The order is scale, then rotate, then move. The uneven scale and the three different angles
    // make a wrong order show up in the result.
    Vector3 expected = p + q * Vector3::Scale(s, local);
    Vector3 got = m.MultiplyPoint3x4(local);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
    // RigidInverse takes no scale, so it undoes a matrix only when that was built with scale one.
    Vector3 back = (Matrix4x4::RigidInverse(p, q) * Matrix4x4::TRS(p, q, Vector3::one())).MultiplyPoint(local);
    EXPECT_NEAR(back.x, local.x, 1e-4f);
    EXPECT_NEAR(back.y, local.y, 1e-4f);
    EXPECT_NEAR(back.z, local.z, 1e-4f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    // The view looks along +z. The near plane must land on -1 and the far plane on 1, the depth
    // range OpenGL clips to by default.
    Matrix4x4 proj = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 1000);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1000}).z, 1, 1e-3f);
    // The top edge of a 60 degree view at distance d is d * tan(30).
    EXPECT_NEAR(proj.MultiplyPoint({0, std::tan(Mathf::PI / 6) * 10, 10}).y, 1, 1e-4f);
}
