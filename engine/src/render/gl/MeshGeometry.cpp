/*
 * Turns a mesh's parts into one indexed triangle list with positions and normals. Each part gets
 * its own short-lived Builder, which appends a primitive in unit space to the shared output and
 * then poses just what it added. Indices count from the start of the whole vertex list, so parts
 * can follow one another without renumbering. Vertices are shared only where the surface is
 * smooth: flat faces and caps have their own, so their edges stay hard.
 */
#include "render/gl/MeshGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/math/Maths.h"
#include "engine/math/Matrix4.h"

namespace engine {
namespace {

// Builds primitives in unit space; Finish moves them into the part's pose.
class Builder {
public:
    // The sizes are taken before anything is added: they mark where this part begins, so Finish
    // leaves earlier parts alone.
    Builder(MeshGeometry& out, MeshDetail detail)
        : out_(out),
          first_(uint32_t(out.vertices.size())),
          firstIndex_(out.indices.size()),
          segments_(detail.segments),
          rings_(detail.rings) {}

    uint32_t Vertex(Vector3 position, Vector3 normal) {
        out_.vertices.push_back({position, normal});
        return uint32_t(out_.vertices.size() - 1);
    }
    // Wound clockwise seen from the side its normals face (in our left-handed
    // world that is OpenGL's counter-clockwise front face on the screen), so
    // the renderer can skip the faces turned away from the camera.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The normals decide the winding, so callers may list corners in either direction. For the
        // plane's first triangle the edges are (0, 0, 1) and (1, 0, 1); their cross product (0, 1,
        // 0) points along the normals, so b and c are swapped. A triangle without area gives 0 and
        // is kept as it is.
        const auto& v = out_.vertices;
        const Vector3 facing = Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (Dot(facing, v[a].normal + v[b].normal + v[c].normal) > 0) std::swap(b, c);
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }
    // The corners must go around the outline, since the cut runs from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    void Box() {
        const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {1.0f, -1.0f}) {
                const Vector3 normal = axes[axis] * sign;
                // The two axes after this one, cyclically, span the face: for Up (1) they are
                // Forward (2) and Right (0).
                const Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
                const Vector3 centre = normal * 0.5f;
                // The compiler may run these four calls in any order; each index still stays with
                // its corner, so only the vertex order can differ.
                Quad(Vertex(centre - u - v, normal), Vertex(centre + u - v, normal),
                     Vertex(centre + u + v, normal), Vertex(centre - u + v, normal));
            }
    }

    void Plane() {
        const Vector3 up = Vector3::Up();
        Quad(Vertex({-0.5f, 0, -0.5f}, up), Vertex({-0.5f, 0, 0.5f}, up),
             Vertex({0.5f, 0, 0.5f}, up), Vertex({0.5f, 0, -0.5f}, up));
    }

    // A sphere of radius 0.5 whose upper half is raised by `stretch` and lower
    // half lowered by it: stretch 0 is the sphere, 0.5 the capsule.
    void StretchedSphere(float stretch) {
        uint32_t previousRing = 0;
        // With 16 rings the sphere has rows 0 to 16 and the capsule rows 0 to 17. Capsule rows 8
        // and 9 both lie at latitude 0, offset by +0.5 and -0.5, and the quads between them form
        // the straight wall.
        for (int ring = 0; ring <= rings_ + (stretch > 0 ? 1 : 0); ++ring) {
            // The capsule repeats the equator ring, once for each half.
            const bool upper = stretch > 0 ? ring <= rings_ / 2 : true;
            const int latitudeIndex = stretch > 0 && !upper ? ring - 1 : ring;
            const float latitude =
                std::numbers::pi_v<float> * (0.5f - float(latitudeIndex) / float(rings_));
            const float offset = stretch > 0 ? (upper ? stretch : -stretch) : 0.0f;
            const uint32_t thisRing = uint32_t(out_.vertices.size());
            // The last column repeats the first one's place, so the quads can use s + 1 without
            // wrapping around.
            for (int segment = 0; segment <= segments_; ++segment) {
                const float longitude =
                    2.0f * std::numbers::pi_v<float> * float(segment) / float(segments_);
                const Vector3 normal{engine::Cos(latitude) * engine::Cos(longitude),
                                     engine::Sin(latitude),
                                     engine::Cos(latitude) * engine::Sin(longitude)};
                Vertex(normal * 0.5f + Vector3{0, offset, 0}, normal);
            }
            // Row 0 has no row above it to join. At the poles a whole row falls on one point, so
            // one triangle of each quad there has no area.
            if (ring > 0)
                for (uint32_t s = 0; s < uint32_t(segments_); ++s)
                    Quad(previousRing + s, previousRing + s + 1, thisRing + s + 1, thisRing + s);
            previousRing = thisRing;
        }
    }

    void Cylinder() {
        // Each cap is a fan around its own centre vertex, with a rim apart from the wall's because
        // the normals differ.
        for (float y : {1.0f, -1.0f}) {
            const Vector3 normal{0, y, 0};
            const uint32_t centre = Vertex({0, y, 0}, normal);
            const uint32_t rim = uint32_t(out_.vertices.size());
            for (int segment = 0; segment <= segments_; ++segment) {
                const float angle =
                    2.0f * std::numbers::pi_v<float> * float(segment) / float(segments_);
                Vertex({0.5f * engine::Cos(angle), y, 0.5f * engine::Sin(angle)}, normal);
            }
            for (uint32_t s = 0; s < uint32_t(segments_); ++s)
                Triangle(centre, rim + s, rim + s + 1);
        }
        const uint32_t side = uint32_t(out_.vertices.size());
        for (int segment = 0; segment <= segments_; ++segment) {
            const float angle =
                2.0f * std::numbers::pi_v<float> * float(segment) / float(segments_);
            const Vector3 normal{engine::Cos(angle), 0, engine::Sin(angle)};
            // Top and bottom vertices alternate: column s has its top at side + 2 * s and its
            // bottom right after it.
            Vertex(normal * 0.5f + Vector3{0, 1, 0}, normal);
            Vertex(normal * 0.5f - Vector3{0, 1, 0}, normal);
        }
        for (uint32_t s = 0; s < uint32_t(segments_); ++s)
            Quad(side + 2 * s, side + 2 * s + 2, side + 2 * s + 3, side + 2 * s + 1);
    }

    // Moves what this builder added into the part's pose; normals follow the
    // inverse scale so squashed shapes still shade right.
    void Finish(const Mesh::Part& part) {
        // Call this once, after the shape is complete: a second call would apply the pose again.
        const Quaternion rotation = Quaternion::Euler(part.rotation);
        const Matrix4 pose = Matrix4::TRS(part.position, rotation, part.scale);
        for (size_t i = first_; i < out_.vertices.size(); ++i) {
            MeshGeometry::Vertex& vertex = out_.vertices[i];
            vertex.position = pose.MultiplyPoint3x4(vertex.position);
            const Vector3 n = vertex.normal;
            // Scale (2, 1, 1) turns the normal (0.71, 0.71, 0) into (0.35, 0.71, 0), about (0.45,
            // 0.89, 0) at length 1: it leans away from the stretched axis.
            vertex.normal =
                (rotation * Vector3{SafeDivide(n.x, part.scale.x), SafeDivide(n.y, part.scale.y),
                                    SafeDivide(n.z, part.scale.z)})
                    .Normalized();
        }
        // A mirroring scale turns the winding inside out: turn it back.
        if (part.scale.x * part.scale.y * part.scale.z < 0)
            for (size_t i = firstIndex_; i < out_.indices.size(); i += 3)
                std::swap(out_.indices[i + 1], out_.indices[i + 2]);
    }

private:
    // A part flattened to scale 0 on an axis keeps that component of the normal, where dividing
    // would give infinity or NaN.
    static float SafeDivide(float value, float by) { return by == 0.0f ? value : value / by; }

    MeshGeometry& out_;
    uint32_t first_;
    size_t firstIndex_;
    const int segments_, rings_;
};

}  // namespace

// Existing contents of `out` stay untouched, so calls can be chained to collect several parts.
void AppendPrimitive(const Mesh::Part& part, MeshGeometry& out, MeshDetail detail) {
    Builder builder(out, detail);
    switch (part.shape) {
        case PrimitiveShape::Cube:
            builder.Box();
            break;
        case PrimitiveShape::Sphere:
            builder.StretchedSphere(0.0f);
            break;
        case PrimitiveShape::Capsule:
            builder.StretchedSphere(0.5f);
            break;
        case PrimitiveShape::Cylinder:
            builder.Cylinder();
            break;
        case PrimitiveShape::Plane:
            builder.Plane();
            break;
    }
    builder.Finish(part);
}

// A mesh without parts gives empty lists.
MeshGeometry BuildMeshGeometry(const Mesh& mesh, MeshDetail detail) {
    MeshGeometry geometry;
    for (const Mesh::Part& part : mesh.parts) AppendPrimitive(part, geometry, detail);
    return geometry;
}

}  // namespace engine
