/*
 * Uploads a mesh's geometry on the first request and hands back the same GPU objects, index count
 * and bounds afterwards. Entries are keyed by the mesh's address, apart for fine and coarse
 * detail, and are not refreshed, so a mesh must keep its address and its shape while the cache
 * lives. The destructor deletes the GL objects and needs their context current.
 */
#include "render/gl/GpuMeshCache.h"

#include <algorithm>
#include <cstddef>

#include "render/gl/MeshGeometry.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& detail : meshes_)
        for (auto& [mesh, gpu] : detail) {
            glDeleteVertexArrays(1, &gpu.vertexArray);
            glDeleteBuffers(1, &gpu.vertexBuffer);
            glDeleteBuffers(1, &gpu.indexBuffer);
        }
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const Mesh& mesh, bool coarse) {
    auto& meshes = meshes_[coarse ? 1 : 0];
    const auto found = meshes.find(&mesh);
    if (found != meshes.end()) return found->second;

    const MeshGeometry geometry = BuildMeshGeometry(mesh, coarse ? kCoarseDetail : kFineDetail);
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(geometry.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshGeometry::Vertex);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
    // buffer has to be bound before.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, normal)));
    // Only the vertex array is unbound: the index buffer binding is part of its state, and
    // clearing that first would leave the array without indices.
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(geometry.indices.size());
    // Bounds start at a real vertex, so a mesh spanning x from 2 to 3 gets just that and is not
    // stretched to the default value. An empty mesh keeps the defaults.
    if (!geometry.vertices.empty())
        gpu.boundsMin = gpu.boundsMax = geometry.vertices.front().position;
    for (const MeshGeometry::Vertex& vertex : geometry.vertices) {
        gpu.boundsMin = {std::min(gpu.boundsMin.x, vertex.position.x),
                         std::min(gpu.boundsMin.y, vertex.position.y),
                         std::min(gpu.boundsMin.z, vertex.position.z)};
        gpu.boundsMax = {std::max(gpu.boundsMax.x, vertex.position.x),
                         std::max(gpu.boundsMax.y, vertex.position.y),
                         std::max(gpu.boundsMax.z, vertex.position.z)};
    }
    // An unordered_map does not move its elements when it grows, so references returned earlier
    // stay valid.
    return meshes.emplace(&mesh, gpu).first->second;
}

}  // namespace engine
