#pragma once

#include <memory>

#include "engine/EngineSystem.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;

// Frame step 7 on a window: the sky, every active MeshRenderer through the
// main camera (blob shadows under small objects), line drawers, particles
// and world-space labels, then the UI on top. Does nothing headless or when
// no OpenGL context is current, so tests and servers never touch a GPU.
// GPU resources are made on the first frame that draws and reused.
class Renderer : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    void Render() override;
    // Frees the GPU resources while their context still exists; the window
    // calls this before it closes. The next frame that draws makes them anew.
    void ReleaseGpu();

    // Camera::Main(), or else the first active camera (logged once).
    const Camera* ViewCamera();

private:
    struct Gpu;
    struct View;
    bool Start();
    // A frame: the sprites and meshes gathered, the driver warmed up on the first, then the mesh
    // passes (the sky among them) and the sprite passes.
    void GatherScreenSprites(const View& view);
    void GatherMeshes();
    void GatherWorldSprites(const View& view);
    void WarmUpDriver(const View& view);
    void SortAndUploadMeshes();
    void DrawMeshPasses(const View& view);
    void EnterPass(bool shownThrough);
    void DrawSky(const View& view);
    void DrawSpritePasses(const View& view);
    static void SetTint(unsigned program, int location, Color color);

    std::unique_ptr<Gpu> gpu_;
    bool failed_ = false;
    bool warnedNoMainCamera_ = false;
};

}  // namespace engine
