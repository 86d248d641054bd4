#include <gtest/gtest.h>

#include <cmath>

#include "render/gl/MeshGeometry.h"
#include "tests/CaseName.h"

namespace engine::test {
namespace {

struct PrimitiveCase {
    PrimitiveShape shape;
    Vector3 min, max;
};

class PrimitiveGeometry : public ::testing::TestWithParam<PrimitiveCase> {};

// The renderer culls back faces: every triangle must turn its front (clockwise
// seen from outside, in our left-handed world) the way its normals point.
void ExpectFrontsFaceTheNormals(const MeshGeometry& geometry) {
    for (size_t i = 0; i < geometry.indices.size(); i += 3) {
        const MeshGeometry::Vertex& a = geometry.vertices[geometry.indices[i]];
        const MeshGeometry::Vertex& b = geometry.vertices[geometry.indices[i + 1]];
        const MeshGeometry::Vertex& c = geometry.vertices[geometry.indices[i + 2]];
        const Vector3 facing = Cross(b.position - a.position, c.position - a.position);
        if (facing.Magnitude() < 1e-9f) continue;  // the poles' slivers show nothing
        EXPECT_LT(Dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
}

// Every built-in is centred, has the documented size, and its normals are
// unit length and point away from the inside, finely cut and coarsely (a
// figure's outline shown through what hides it), which takes fewer triangles
// for the round ones.
TEST_P(PrimitiveGeometry, HasItsSizeAndOutwardNormalsAtEitherDetail) {
    const PrimitiveCase& c = GetParam();
    size_t fineTriangles = 0;
    for (const MeshDetail detail : {kFineDetail, kCoarseDetail}) {
        SCOPED_TRACE(detail.segments);
        MeshGeometry geometry;
        AppendPrimitive(Mesh::Part{c.shape}, geometry, detail);
        ASSERT_FALSE(geometry.vertices.empty());
        ASSERT_EQ(geometry.indices.size() % 3, 0u);
        for (uint32_t index : geometry.indices) ASSERT_LT(index, geometry.vertices.size());

        Vector3 low = geometry.vertices.front().position, high = low;
        for (const MeshGeometry::Vertex& v : geometry.vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
            if (c.shape == PrimitiveShape::Plane)
                EXPECT_EQ(v.normal, Vector3::Up());
            else
                EXPECT_GT(Dot(v.normal, v.position), 0.0f)
                    << "inward normal at " << v.position.x << "," << v.position.y << ","
                    << v.position.z;
        }
        for (auto [got, want] :
             {std::pair{low.x, c.min.x}, std::pair{low.y, c.min.y}, std::pair{low.z, c.min.z},
              std::pair{high.x, c.max.x}, std::pair{high.y, c.max.y}, std::pair{high.z, c.max.z}})
            EXPECT_NEAR(got, want, 1e-4f);
        ExpectFrontsFaceTheNormals(geometry);
        const size_t triangles = geometry.indices.size() / 3;
        if (fineTriangles == 0) {
            fineTriangles = triangles;
        } else if (c.shape != PrimitiveShape::Cube && c.shape != PrimitiveShape::Plane) {
            EXPECT_LE(triangles * 2, fineTriangles);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIns, PrimitiveGeometry,
    ::testing::Values(
        PrimitiveCase{PrimitiveShape::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        PrimitiveCase{PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        PrimitiveCase{PrimitiveShape::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
    cases::NamedBy([](const PrimitiveCase& c) { return EnumName(c.shape); }));

// A sphere stretched to an ellipsoid shades as one: its normals follow the
// surface's gradient (x/a², y/b², z/c²), not the unit sphere's.
TEST(MeshGeometry, ScaledPartsKeepNormalsPerpendicularToTheSurface) {
    MeshGeometry geometry;
    AppendPrimitive(Mesh::Part{PrimitiveShape::Sphere, {}, {}, {2, 1, 1}}, geometry);
    for (const MeshGeometry::Vertex& v : geometry.vertices) {
        const Vector3 p = v.position;
        const Vector3 gradient = Vector3{p.x / 1.0f, p.y / 0.25f, p.z / 0.25f}.Normalized();
        EXPECT_NEAR(Dot(v.normal, gradient), 1.0f, 1e-3f);
    }
}

// A part mirrored by a negative scale keeps its fronts outside.
TEST(MeshGeometry, MirroredPartsStayFacingOut) {
    for (PrimitiveShape shape : {PrimitiveShape::Cube, PrimitiveShape::Capsule}) {
        MeshGeometry geometry;
        AppendPrimitive(Mesh::Part{shape, {1, 0, 0}, {0, 30, 0}, {-1, 2, 1}}, geometry);
        ExpectFrontsFaceTheNormals(geometry);
    }
}

TEST(MeshGeometry, PartsArePlacedAndKeepTheirOwnVertices) {
    Mesh mesh;
    mesh.parts = {Mesh::Part{PrimitiveShape::Cube},
                  Mesh::Part{PrimitiveShape::Cube, {0, 2, 0}, {0, 90, 0}, {1, 1, 3}}};
    const MeshGeometry geometry = BuildMeshGeometry(mesh);
    MeshGeometry single;
    AppendPrimitive(mesh.parts[0], single);
    ASSERT_EQ(geometry.vertices.size(), 2 * single.vertices.size());
    ASSERT_EQ(geometry.indices.size(), 2 * single.indices.size());
    for (size_t i = single.indices.size(); i < geometry.indices.size(); ++i)
        EXPECT_GE(geometry.indices[i], single.vertices.size());
    // The second cube is raised by 2 and, turned a quarter, its long side lies along x.
    float lowX = 0, highX = 0, lowY = 10;
    for (size_t i = single.vertices.size(); i < geometry.vertices.size(); ++i) {
        const Vector3 p = geometry.vertices[i].position;
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x), lowY = std::min(lowY, p.y);
    }
    EXPECT_NEAR(lowX, -1.5f, 1e-4f);
    EXPECT_NEAR(highX, 1.5f, 1e-4f);
    EXPECT_NEAR(lowY, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
