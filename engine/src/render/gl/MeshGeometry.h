#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// Triangles of a mesh in its own space, ready for a vertex buffer. Primitives
// are centred on the origin: the cube and the plane 1 across, the sphere 1 in
// diameter, the capsule and the cylinder 1 across and 2 high along y.
struct MeshGeometry {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// How finely the round primitives are cut: around them, and pole to pole
// (even, so the capsule splits at the equator).
struct MeshDetail {
    int segments, rings;
};
inline constexpr MeshDetail kFineDetail{24, 16};
// For a mesh's shape shown through what hides it, where a smooth outline
// matters less than the triangles each one costs.
inline constexpr MeshDetail kCoarseDetail{12, 8};

// All parts of the mesh, each placed by its position, rotation and scale.
MeshGeometry BuildMeshGeometry(const Mesh& mesh, MeshDetail detail = kFineDetail);
// Appends one primitive, transformed by the part's pose.
void AppendPrimitive(const Mesh::Part& part, MeshGeometry& out, MeshDetail detail = kFineDetail);

}  // namespace engine
