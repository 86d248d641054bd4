#pragma once

#include "render/gl/GlApi.h"

#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

// Vertex arrays of the meshes drawn so far, one per shared mesh asset and
// detail, made the first time the mesh is drawn and kept while the renderer lives.
class GpuMeshCache {
public:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        Vector3 boundsMin, boundsMax;  // in the mesh's own space
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh, bool coarse = false);

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_[2];  // fine, coarse
};

}  // namespace engine
